// A video frame's colours: 256 entries sampled from the picture at places
// drawn from the shared PseudoRandom, and the search for a pixel's entry.
//
// The rule both follow: a search starts at a random entry (PseudoRandom AND
// 0xFF) and visits all 256 once, wrapping round; the distance is the sum of
// the three channel differences, and of equally near entries the first met
// wins. Building the palette asks only for the distance of the nearest entry.
// Encoding takes the first entry closer than 16 that the search meets, or
// else the nearest. Both are answered from the palette's distinct colours
// (an encoding search for a colour met once among many near colours walks
// the entries as the rule reads, where its stop at the first close one is
// cheapest), with exactly the same answers and one draw per search.
//
// What the tables cost: PaletteColours 11,524 bytes, ColourOrder 1,542 and
// AnswerCache 9,472 on the console, all in the recorder's state; nothing is
// allocated per frame.
#pragma once

#include <cstdint>

#include "capture/palette_colours.h"
#include "capture/white_level.h"

// Once the palette is built, the encoder sees its distinct colours in order
// of one channel (the one in which they spread furthest), so that a search
// looks only at colours whose difference in that channel alone can still
// matter.
struct ColourOrder {
  uint8_t channel;                       // 0 red, 1 green, 2 blue
  uint16_t count;                        // distinct colours
  uint8_t key[kPaletteEntries];          // the ordering channel, ascending
  uint8_t second[kPaletteEntries];       // the other two channels, in order
  uint8_t third[kPaletteEntries];
  uint8_t slot[kPaletteEntries];         // each one's slot in PaletteColours
  uint16_t firstAtLeast[257];            // index of the first colour whose key is at least v
};

// Answers of the encoding search by exact brightened colour, for this frame:
// the set of entries the search may return (those closer than 16, or else
// the nearest ones), so that a colour met again needs only the first member
// of its set from the random start.
constexpr int kAnswerSlots = 256;
constexpr uint32_t kNoAnswer = 0xFFFFFFFF;  // no 24-bit colour has this key
struct AnswerCache {
  uint32_t colour[kAnswerSlots];               // red | green << 8 | blue << 16, or kNoAnswer
  uint32_t entries[kAnswerSlots][kEntryWords];  // the set
  uint8_t words[kAnswerSlots];                  // which of its words are not empty; 0: met once, no set yet
};

struct VideoPalette {
  uint8_t entries[kPaletteEntries][3];  // red, green, blue, each brightened, as the file holds them
  // Each channel of the entries again, twice over, so that a search from any
  // start walks entries straight on without wrapping round.
  uint8_t red[2 * kPaletteEntries], green[2 * kPaletteEntries], blue[2 * kPaletteEntries];
  PaletteColours colours;
  ColourOrder order;
  AnswerCache answers;
};

// All entries black, then 8191 samples at x = PseudoRandom mod 480 and
// y = PseudoRandom mod 272 (x drawn first), each followed by the draw of a
// search's start. Sample i replaces entry PseudoRandom AND 0xFF when its
// nearest entry is more than i / 1024 away, so the first 1023 samples put in
// every colour not yet there and later ones only colours ever further from
// all entries. Leaves the palette ready for EncodingEntry.
void BuildPalette(VideoPalette& palette, const BrightnessTable& brightness);

// The entries for the pixels 0, step, 2 step, ... of a line of the picture
// (kPixelBytes each: red, green, blue as read from the screen, then one that
// carries no colour), from left to right, one draw for each. A pixel is
// brightened by the table first; its entry is the first entry closer than 16
// from the random start, or else the first of the nearest.
void LineEntries(VideoPalette& palette, const BrightnessTable& brightness, const uint8_t* line, int step,
                 uint8_t* entries);
