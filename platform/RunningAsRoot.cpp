/*
 * Compares the effective user id with 0; Windows gives false.
 */
#include "platform/RunningAsRoot.h"

#if defined(_WIN32)
bool RunningAsRoot() {
    return false;
}
#else
#include <unistd.h>
bool RunningAsRoot() {
    return ::geteuid() == 0;
}
#endif
