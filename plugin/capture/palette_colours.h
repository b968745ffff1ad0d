// The distinct colours of a video frame's palette, kept up to date while the
// palette is built: for each one which entries hold it, and a coarse grid of
// 8 x 8 x 8 cells (32 values of each channel wide) that lists the colours
// lying in each cell. A palette of 256 entries has at most 256 colours; the
// sampling of a picture with few colours leaves most entries on a handful of
// them, so questions about the palette are answered per colour, not per entry.
#pragma once

#include <cstdint>

constexpr int kPaletteEntries = 256;
constexpr int kEntryWords = kPaletteEntries / 32;  // a set of entries as 8 words of 32 bits
constexpr int kColourCellBits = 5;                 // a cell is 32 values of a channel wide
constexpr int kColourCellsPerChannel = 256 >> kColourCellBits;
constexpr int kColourCells = kColourCellsPerChannel * kColourCellsPerChannel * kColourCellsPerChannel;
constexpr uint16_t kNoColour = 0xFFFF;

struct PaletteColours {
  uint8_t red[kPaletteEntries], green[kPaletteEntries], blue[kPaletteEntries];  // by colour slot
  uint16_t holders[kPaletteEntries];              // entries holding the slot's colour; 0: the slot is free
  uint32_t entries[kPaletteEntries][kEntryWords]; // which entries they are, bit e % 32 of word e / 32
  uint16_t nextInCell[kPaletteEntries];           // the next colour of the same cell, or kNoColour
  uint16_t firstInCell[kColourCells];             // each cell's first colour, or kNoColour
  uint8_t slotOfEntry[kPaletteEntries];           // the colour slot of each entry
  uint8_t freeSlots[kPaletteEntries];             // a stack of the free slots
  uint16_t freeCount;
};

// Every entry black: one colour held by all 256 entries.
void ResetPaletteColours(PaletteColours& colours);
// Entry e takes the colour (r, g, b) in place of the one it held.
void RecolourEntry(PaletteColours& colours, int e, uint8_t r, uint8_t g, uint8_t b);
// True when some colour of the palette lies within `reach` of (r, g, b), the
// distance being the sum of the three channel differences; reach is below 32.
bool ColourWithin(const PaletteColours& colours, int r, int g, int b, int reach);
