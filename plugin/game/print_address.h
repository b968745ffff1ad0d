// Game addresses as the user sees them: always in their build-1 form, so an
// address read off the hex editor or a comparison works in either build.
#pragma once

#include <cstdint>

// Prints UntranslateAddress(address) as 8 hexadecimal digits at the cursor.
void PrintAddress(uint32_t address);
