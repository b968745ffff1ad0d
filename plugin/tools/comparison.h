// The memory comparison: walks every address of the captured range in steps
// of the value type's size and lists those where the captures pass their
// tests (comparison_block.h, a 256-byte block at a time), with each
// capture's value, the live value and the address. It runs in its own
// vertical-blank loop with the game's main thread suspended, 28 lines to a
// screen, and returns when the user has seen the results.
#pragma once

void RunComparison();
