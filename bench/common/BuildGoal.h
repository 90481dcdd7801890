#pragma once
// What the database build must reach, for every benchmark that builds one.

namespace Bench {

/// Megabytes of HTML a second that building the search database from a tree must reach (karvenik-db
/// on the whole tree of 100,000 pages, on every core of the machine; bench_search's smaller tree reports
/// against it too), and on two cores.
inline constexpr double kBuildGoalMbPerSecond = 150;
inline constexpr double kBuildGoalTwoCoresMbPerSecond = 40;

/// The most resident memory of the build, in megabytes, whatever the tree.
inline constexpr double kBuildGoalResidentMb = 300;

} // namespace Bench
