/*
 * Holds the shared loop state, filled positionally in field order.
 */
#include "core/loop_state.h"

LoopState Loop;

void InitLoopState() { Loop = {true, false, 0, 0, 1, 1}; }
