/*
 * Translates an address back, then prints it in hexadecimal.
 */
#include "game/print_address.h"

#include "core/overlay.h"
#include "game/address_translation.h"

// Eight digits hold a full 32-bit address.
void PrintAddress(uint32_t address) { PrintHex(UntranslateAddress(address), 8); }
