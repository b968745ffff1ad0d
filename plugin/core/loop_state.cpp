#include "core/loop_state.h"

LoopState Loop;

void ResetLoopState() { Loop = {true, false, 0, 0, 1, 1}; }
