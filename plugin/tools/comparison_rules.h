// The tests of the memory comparison at one address, apart from the files
// and the screen, so that a desktop tool working on the same capture files
// finds exactly the addresses the console lists.
#pragma once

#include <cstdint>

#include "tools/capture_list.h"
#include "tools/value_type.h"

// True for 0 and for the patterns 0x0C000001..0x4F7EFFFF and
// 0x8C000001..0xCF7EFFFF: floats of magnitude above 2^-103 and at most
// 4,278,189,824.0, and positive zero. Negative zero, infinities, NaNs and
// very small or very large values are no value a game keeps.
bool IsPlausibleFloat(uint32_t bits);

// The element of type at bytes[0..size): types 0..2 sign-extended to 32 bits,
// type 3 as its bit pattern. Little-endian, like the console.
uint32_t ElementAt(const uint8_t* bytes, ValueType type);

// Whether the values of captures 1..count at one address (values[1..count],
// as ElementAt gives them) pass every test of list, in capture order; the
// first failing test decides. With no test at all every address passes.
bool PassesTests(const uint32_t* values, int count, const CaptureList& list, ValueType type);
