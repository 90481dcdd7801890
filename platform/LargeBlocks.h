#pragma once

/// Has the C library give every large block (a page's text) back to the system when it is freed.
/// glibc otherwise keeps them in each thread's own arena once they have been freed a few times,
/// so that a build of large pages on many threads holds a page's peak per thread long after. Does
/// nothing where the C library is another.
void ReturnLargeBlocksWhenFreed();
