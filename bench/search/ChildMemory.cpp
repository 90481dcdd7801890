#include "bench/search/ChildMemory.h"

// The one place of the bench that asks the system itself: POSIX getrusage, nothing elsewhere.
#if defined(_WIN32)
double ChildPeakResidentMb() {
    return -1;
}
#else
#include <sys/resource.h>
double ChildPeakResidentMb() {
    rusage usage{};
    if (getrusage(RUSAGE_CHILDREN, &usage) != 0) {
        return -1;
    }
    return double(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}
#endif
