/*
 * Creates the shared record at the first call, with its fields at their defaults.
 */
#include "shell/core/NavState.h"

NavState &navState() {
    static NavState state;
    return state;
}
