// Text forms of numbers and the two string helpers the plug-in builds its
// texts with. Each writes into a caller's buffer and returns a length or the
// position of the terminator it wrote, so texts can be built in steps.
#pragma once

#include <cstdint>

// Buffer sizes that hold every result, terminator included.
constexpr int kHexTextSize = 9;     // 8 digits
constexpr int kIntTextSize = 12;    // "-2147483648"
constexpr int kFloatTextSize = 16;  // "-2147483520.99"

// The low `digits` (1 to 8) nibbles of value, upper-case, most significant first.
void FormatHex(char* buffer, uint32_t value, int digits);
// Signed decimal; returns the length.
int FormatInt(char* buffer, int32_t value);
// Two decimals, rounded half up: 1.999 gives "2.00", -1.5 "-1.50". "NaN" for
// a NaN, ".  " for values outside the 32-bit integer range; values from
// -0.000001 to 0 print unsigned. Returns the length.
int FormatFloat2(char* buffer, float value);
// One decimal through "%d.%01d", sign below -0.001; NaN and out-of-range
// values as in FormatFloat2. Returns the length, sign included.
int FormatFloat1(char* buffer, float value);

// The text of a value that no number form can show: "NaN" for a NaN, ".  "
// outside the 32-bit integer range (where conversion to an integer is
// undefined). Returns 3 then, 0 for every other value (buffer untouched).
int FormatUnshowableFloat(char* buffer, float value);

// Copies text to destination; returns the position of the terminator written.
char* CopyString(char* destination, const char* text);
// Appends text at destination's terminator; returns the new terminator.
char* AppendString(char* destination, const char* text);
