/*
 * Keeps the palette's distinct colours in slots, each reachable from the entries that hold it and
 * from the linked list of its grid cell. Recolouring an entry moves it from one colour's holders
 * to another's, which may free a slot or take one, and the nearness query walks just the lists of
 * the cells around a colour. The reset comes first, as it fills the free stack and gives every
 * entry a slot to leave.
 */
#include "capture/palette_colours.h"

namespace {

int Difference(int a, int b) { return a > b ? a - b : b - a; }

int CellOf(int r, int g, int b) {
  // For example, (40, 100, 200) lies in cell (1, 3, 6), which is index (1 * 8 + 3) * 8 + 6 = 94.
  return (((r >> kColourCellBits) * kColourCellsPerChannel) + (g >> kColourCellBits)) * kColourCellsPerChannel +
         (b >> kColourCellBits);
}

int CellOfSlot(const PaletteColours& colours, int slot) {
  return CellOf(colours.red[slot], colours.green[slot], colours.blue[slot]);
}

// The slot holding exactly (r, g, b), or kNoColour.
uint16_t FindColour(const PaletteColours& colours, uint8_t r, uint8_t g, uint8_t b) {
  for (uint16_t s = colours.firstInCell[CellOf(r, g, b)]; s != kNoColour; s = colours.nextInCell[s]) {
    if (colours.red[s] == r && colours.green[s] == g && colours.blue[s] == b) return s;
  }
  return kNoColour;
}

void Unlink(PaletteColours& colours, uint16_t slot) {
  // link is the place that leads to slot, the cell's head or another colour's next, so the first
  // in a list needs no special case. The slot must still have the colour it was linked under, or
  // the wrong list is searched.
  uint16_t* link = &colours.firstInCell[CellOfSlot(colours, slot)];
  while (*link != slot) link = &colours.nextInCell[*link];
  *link = colours.nextInCell[slot];
  colours.freeSlots[colours.freeCount++] = static_cast<uint8_t>(slot);
}

uint16_t AddColour(PaletteColours& colours, uint8_t r, uint8_t g, uint8_t b) {
  const uint16_t slot = colours.freeSlots[--colours.freeCount];
  colours.red[slot] = r;
  colours.green[slot] = g;
  colours.blue[slot] = b;
  for (uint32_t& word : colours.entries[slot]) word = 0;
  uint16_t& first = colours.firstInCell[CellOf(r, g, b)];
  colours.nextInCell[slot] = first;
  first = slot;
  return slot;
}

int LowCell(int value, int reach) { return (value > reach ? value - reach : 0) >> kColourCellBits; }
int HighCell(int value, int reach) { return (value + reach < 255 ? value + reach : 255) >> kColourCellBits; }

}  // namespace

void ResetPaletteColours(PaletteColours& colours) {
  for (uint16_t& first : colours.firstInCell) first = kNoColour;
  for (uint16_t& holders : colours.holders) holders = 0;
  colours.freeCount = kPaletteEntries;
  // Stacked in reverse, so slot 0 is taken first, here by black.
  for (int s = 0; s < kPaletteEntries; ++s) colours.freeSlots[s] = static_cast<uint8_t>(kPaletteEntries - 1 - s);
  const uint16_t black = AddColour(colours, 0, 0, 0);
  for (uint32_t& word : colours.entries[black]) word = ~0u;
  colours.holders[black] = kPaletteEntries;
  for (uint8_t& slot : colours.slotOfEntry) slot = static_cast<uint8_t>(black);
}

void RecolourEntry(PaletteColours& colours, int e, uint8_t r, uint8_t g, uint8_t b) {
  const uint32_t bit = 1u << (e % 32);
  const uint16_t old = colours.slotOfEntry[e];
  colours.entries[old][e / 32] &= ~bit;
  // Leaving the old colour first makes room: the other 255 entries hold at most 255 colours, so a
  // new one finds a free slot.
  if (--colours.holders[old] == 0) Unlink(colours, old);
  uint16_t slot = FindColour(colours, r, g, b);
  if (slot == kNoColour) slot = AddColour(colours, r, g, b);
  colours.entries[slot][e / 32] |= bit;
  colours.holders[slot]++;
  colours.slotOfEntry[e] = static_cast<uint8_t>(slot);
}

bool ColourWithin(const PaletteColours& colours, int r, int g, int b, int reach) {
  const int lowRed = LowCell(r, reach), highRed = HighCell(r, reach);
  const int lowGreen = LowCell(g, reach), highGreen = HighCell(g, reach);
  const int lowBlue = LowCell(b, reach), highBlue = HighCell(b, reach);
  // A colour within reach differs by no more than reach in any channel, so these cells hold every
  // candidate: reach 31 around 40 spans 9 to 71, cells 0 to 2.
  for (int cr = lowRed; cr <= highRed; ++cr) {
    for (int cg = lowGreen; cg <= highGreen; ++cg) {
      for (int cb = lowBlue; cb <= highBlue; ++cb) {
        const int cell = (cr * kColourCellsPerChannel + cg) * kColourCellsPerChannel + cb;
        for (uint16_t s = colours.firstInCell[cell]; s != kNoColour; s = colours.nextInCell[s]) {
          const int d = Difference(colours.red[s], r) + Difference(colours.green[s], g) + Difference(colours.blue[s], b);
          if (d <= reach) return true;
        }
      }
    }
  }
  return false;
}
