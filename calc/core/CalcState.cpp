/*
 * One function-local static, built on first call, serves every caller.
 */
#include "CalcState.h"

CalcState &calcState() {
    static CalcState state;
    return state;
}
