// Typing numbers with the pad: two modal dialogs that run their own frame
// loop inside a slot handler until CROSS confirms or CIRCLE leaves. The game
// keeps running meanwhile; the menu walk and every cheat wait.
//
// The value is shown on line 14 with its last digit in column 31, the title
// centred on line 12, and arrows on lines 13 and 15 above and below the
// selected digit. LEFT and RIGHT choose the digit, UP and DOWN change it.
// While another buffer is on display (a cut scene) the dialog draws nothing
// and ignores the pad.
//
// Both write the final value back however they end; the result is true only
// for CROSS. What a cancelled value means is the caller's business.
#pragma once

#include <cstdint>

// Signed decimal entry, starting at the last digit. UP and DOWN add and
// subtract the selected digit's step and stop where the next step would
// overflow; crossing zero at a digit above the number's own mirrors its sign.
bool EnterDecimal(const char* title, int32_t& value);

// Alignments of EnterHex: a plain value, or a game address of that alignment.
constexpr int32_t kPlainValue = 0;

// Hexadecimal entry of 8 digits, or of 2 in byte mode (0..255). With an
// alignment of 1, 2 or 4 the value is a game address: it stays within user
// memory, 0x08400000..0x09FFFFFF, and a multiple of the alignment, and its
// top digit cannot be selected. digitPosition, when given, is the digit to
// start on (0 is the last) and receives the digit selected at the end.
bool EnterHex(const char* title, uint32_t& value, int32_t alignment, bool byteMode, int32_t* digitPosition);
