#pragma once

/// The largest resident set, in megabytes, of any child process this one has waited for (a
/// QProcess that finished), as the system counts it; -1 where the system does not say.
double ChildPeakResidentMb();
