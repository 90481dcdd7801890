/*
 * Holds the single process-wide state, built on the first call.
 */
#include "calc/core/CalcState.h"

CalcState &calcState() {
    static CalcState state;
    return state;
}
