#pragma once
// What the database build must reach, for every benchmark that builds one.

namespace Bench {

/// Megabytes of HTML a second that building the search database from a tree must reach (karvenik-db
/// on the whole tree; bench_search's smaller tree reports against it too).
inline constexpr double kBuildGoalMbPerSecond = 100;

} // namespace Bench
