#include "capture/video_palette.h"

#include <bit>

#include "capture/screen_picture.h"
#include "core/console_memory.h"
#include "core/overlay.h"
#include "script/pseudo_random.h"

namespace {

constexpr int kNoDistance = 9999;
constexpr int kCloseEnough = 16;  // encoding takes the first entry closer than this
constexpr int kSamples = 8191;
constexpr int kSamplesPerBar = 1024;  // the bar a new colour must clear rises by 1 this often
// Distinct colours within 15 of a pixel in the ordering channel alone, past
// which a search for a colour met the first time walks the entries from its
// start instead of gathering its answer set: where that many colours are
// near, one of the first entries walked is mostly close enough, and the walk
// stops there. A colour met again gets its set all the same.
constexpr int kCrowdedWindow = 48;

int Difference(int a, int b) { return a > b ? a - b : b - a; }

void SetEntry(VideoPalette& palette, int e, uint8_t r, uint8_t g, uint8_t b) {
  palette.entries[e][0] = palette.red[e] = palette.red[e + kPaletteEntries] = r;
  palette.entries[e][1] = palette.green[e] = palette.green[e + kPaletteEntries] = g;
  palette.entries[e][2] = palette.blue[e] = palette.blue[e + kPaletteEntries] = b;
}

// The distinct colours sorted by the channel of widest spread (a counting
// sort), and an empty answer cache: the palette is final for the frame.
void OrderColours(VideoPalette& palette) {
  const PaletteColours& colours = palette.colours;
  const uint8_t* channels[3] = {colours.red, colours.green, colours.blue};
  int low[3] = {255, 255, 255}, high[3] = {0, 0, 0};
  for (int s = 0; s < kPaletteEntries; ++s) {
    if (colours.holders[s] == 0) continue;
    for (int c = 0; c < 3; ++c) {
      if (channels[c][s] < low[c]) low[c] = channels[c][s];
      if (channels[c][s] > high[c]) high[c] = channels[c][s];
    }
  }
  int channel = 0;
  for (int c = 1; c < 3; ++c) {
    if (high[c] - low[c] > high[channel] - low[channel]) channel = c;
  }
  ColourOrder& order = palette.order;
  order.channel = static_cast<uint8_t>(channel);
  const uint8_t* key = channels[channel];
  const uint8_t* second = channels[channel == 0 ? 1 : 0];
  const uint8_t* third = channels[channel == 2 ? 1 : 2];
  uint16_t* next = order.firstAtLeast;
  for (int v = 0; v <= 256; ++v) next[v] = 0;
  for (int s = 0; s < kPaletteEntries; ++s) {
    if (colours.holders[s] != 0) next[key[s] + 1]++;
  }
  for (int v = 1; v <= 256; ++v) next[v] = static_cast<uint16_t>(next[v] + next[v - 1]);
  order.count = next[256];
  // Placing each colour at next[key] moves next[v] on to where v + 1 begins;
  // the table is then shifted back by one value.
  for (int s = 0; s < kPaletteEntries; ++s) {
    if (colours.holders[s] == 0) continue;
    const int i = next[key[s]]++;
    order.key[i] = key[s];
    order.second[i] = second[s];
    order.third[i] = third[s];
    order.slot[i] = static_cast<uint8_t>(s);
  }
  for (int v = 256; v > 0; --v) next[v] = next[v - 1];
  next[0] = 0;
  for (uint32_t& colour : palette.answers.colour) colour = kNoAnswer;
}

void AddEntries(uint32_t* set, const uint32_t* entries) {
  for (int w = 0; w < kEntryWords; ++w) set[w] |= entries[w];
}

void CopyEntries(uint32_t* set, const uint32_t* entries) {
  for (int w = 0; w < kEntryWords; ++w) set[w] = entries[w];
}

// The entries a search for (r, g, b) may return whatever its start: all
// entries closer than 16, or when there are none, all the nearest. Colours
// are visited outwards from the pixel's value of the ordering channel, and
// the visit stops once that channel's difference alone puts every further
// colour out of reach.
void AnswerSet(const VideoPalette& palette, int r, int g, int b, uint32_t* set) {
  const ColourOrder& order = palette.order;
  const int channel[3] = {r, g, b};
  const int key = channel[order.channel];
  const int second = channel[order.channel == 0 ? 1 : 0];
  const int third = channel[order.channel == 2 ? 1 : 2];
  uint32_t close[kEntryWords] = {};
  bool anyClose = false;
  int best = kNoDistance;
  int below = order.firstAtLeast[key] - 1;
  int above = order.firstAtLeast[key];
  for (;;) {
    const int downwards = below >= 0 ? key - order.key[below] : kNoDistance;
    const int upwards = above < order.count ? order.key[above] - key : kNoDistance;
    const int dk = downwards < upwards ? downwards : upwards;
    const int reach = anyClose ? kCloseEnough - 1 : best;  // best is 16 or more until a close one
    if (dk > reach) break;
    const int i = downwards < upwards ? below-- : above++;
    const int d = dk + Difference(order.second[i], second) + Difference(order.third[i], third);
    const uint32_t* entries = palette.colours.entries[order.slot[i]];
    if (d < kCloseEnough) {
      AddEntries(close, entries);
      anyClose = true;
    } else if (d < best) {
      best = d;
      CopyEntries(set, entries);
    } else if (d == best) {
      AddEntries(set, entries);
    }
  }
  if (anyClose) CopyEntries(set, close);
}

// The first member of a non-empty set from start upwards, wrapping round;
// words has a bit for each of the set's words that is not empty.
int FirstFrom(const uint32_t* set, uint32_t words, int start) {
  int word = start / 32;
  const uint32_t bits = set[word] & (~0u << (start % 32));
  if (bits != 0) return word * 32 + std::countr_zero(bits);
  // Past this word, else round from the first (this word's lower part included).
  const uint32_t later = words & (~1u << word);
  word = std::countr_zero(later != 0 ? later : words);
  return word * 32 + std::countr_zero(set[word]);
}

uint8_t NonEmptyWords(const uint32_t* set) {
  uint8_t words = 0;
  for (int w = 0; w < kEntryWords; ++w) words = static_cast<uint8_t>(words | (set[w] != 0 ? 1u << w : 0u));
  return words;
}

int NearColours(const ColourOrder& order, int r, int g, int b) {
  const int channel[3] = {r, g, b};
  const int key = channel[order.channel];
  const int high = key + kCloseEnough < 256 ? key + kCloseEnough : 256;
  const int low = key >= kCloseEnough - 1 ? key - (kCloseEnough - 1) : 0;
  return order.firstAtLeast[high] - order.firstAtLeast[low];
}

// The search as its rule reads, entry by entry from start.
int WalkEntries(const VideoPalette& palette, int r, int g, int b, int start) {
  const uint8_t* red = palette.red + start;
  const uint8_t* green = palette.green + start;
  const uint8_t* blue = palette.blue + start;
  int best = kNoDistance;
  int result = 0;
  for (int i = 0; i < kPaletteEntries; ++i) {
    const int dr = Difference(red[i], r);
    if (dr >= best) continue;
    const int d = dr + Difference(green[i], g) + Difference(blue[i], b);
    if (d >= best) continue;
    result = (start + i) & 0xFF;
    if (d < kCloseEnough) break;
    best = d;
  }
  return result;
}

uint32_t AnswerSlot(uint32_t colour) { return (colour * 2654435761u) >> 24; }
static_assert(kAnswerSlots == 256, "the answer slot is the top byte of the hash");

int EncodingEntry(VideoPalette& palette, const BrightnessTable& brightness, const uint8_t* pixel) {
  const uint8_t r = brightness.level[pixel[0]];
  const uint8_t g = brightness.level[pixel[1]];
  const uint8_t b = brightness.level[pixel[2]];
  const int start = DrawPseudoRandom() & 0xFF;
  const uint32_t colour = r | g << 8 | b << 16;
  const uint32_t slot = AnswerSlot(colour);
  AnswerCache& answers = palette.answers;
  uint32_t* set = answers.entries[slot];
  const bool seen = answers.colour[slot] == colour;
  if (seen && answers.words[slot] != 0) return FirstFrom(set, answers.words[slot], start);
  if (!seen && NearColours(palette.order, r, g, b) > kCrowdedWindow) {
    answers.colour[slot] = colour;
    answers.words[slot] = 0;
    return WalkEntries(palette, r, g, b, start);
  }
  AnswerSet(palette, r, g, b, set);
  answers.colour[slot] = colour;
  answers.words[slot] = NonEmptyWords(set);
  return FirstFrom(set, answers.words[slot], start);
}

}  // namespace

void BuildPalette(VideoPalette& palette, const BrightnessTable& brightness) {
  for (int e = 0; e < kPaletteEntries; ++e) SetEntry(palette, e, 0, 0, 0);
  ResetPaletteColours(palette.colours);
  for (int i = 1; i <= kSamples; ++i) {
    const int x = DrawPseudoRandom() % kPictureWidth;
    const int y = DrawPseudoRandom() % kPictureHeight;
    const uint8_t* pixel = ConsolePointer(PixelAddress(x, y), 4, false);
    const uint8_t r = brightness.level[pixel[0]];
    const uint8_t g = brightness.level[pixel[1]];
    const uint8_t b = brightness.level[pixel[2]];
    DrawPseudoRandom();  // the search's start, on which the nearest distance does not depend
    if (ColourWithin(palette.colours, r, g, b, i / kSamplesPerBar)) continue;
    const int e = DrawPseudoRandom() & 0xFF;
    SetEntry(palette, e, r, g, b);
    RecolourEntry(palette.colours, e, r, g, b);
  }
  OrderColours(palette);
}

void LineEntries(VideoPalette& palette, const BrightnessTable& brightness, const uint8_t* line, int step,
                 uint8_t* entries) {
  for (int x = 0; x < kPictureWidth; x += step) {
    *entries++ = static_cast<uint8_t>(EncodingEntry(palette, brightness, line + kPixelBytes * x));
  }
}
