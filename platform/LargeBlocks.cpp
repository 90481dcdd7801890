#include "platform/LargeBlocks.h"

#include <cstdlib> // defines __GLIBC__ where the C library is glibc

#if defined(__GLIBC__)
#include <malloc.h>
void ReturnLargeBlocksWhenFreed() {
    // A fixed threshold: blocks of 1 MB and more are mapped on their own and unmapped when freed.
    mallopt(M_MMAP_THRESHOLD, 1024 * 1024);
}
#else
void ReturnLargeBlocksWhenFreed() {}
#endif
