#include "script/object_placement.h"

#include <cstring>

#include "core/console_memory.h"
#include "core/overlay.h"
#include "game/angles.h"
#include "game/game_addresses.h"

PlacementVector PlacementOffset;
SelectedObjectState SelectedObject;
const char* ConstructionWriteCursor;

namespace {

// Where the count of propagated copies ends on the overlay.
constexpr int kCountColumn = 57;
constexpr int kCountLine = 10;
// Words compared at the start of PropagateObject: rotation rows and
// position with their fourth words.
constexpr uint32_t kComparedWords = 15;
constexpr uint32_t kMatchedWords = 12;  // of those, the ones compared and written
// The most words one position of the walk can read or write: the word
// ahead, a full comparison, the write, and the word ahead again.
constexpr uint32_t kMostWordsAtAPosition = 2 + 2 * kMatchedWords;
constexpr uint32_t kPoolBytes = kWorldObjectPoolEnd - kWorldObjectPoolStart;
constexpr uint32_t kStep = 16;

uint32_t WordAt(const uint8_t* p) {
  uint32_t word;
  std::memcpy(&word, p, 4);
  return word;
}

// Words 0-2, 4-6, 8-10 and 12-14: rotation rows and position, the rows'
// fourth words left out.
constexpr uint8_t kMatchedWordIndex[kMatchedWords] = {0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14};
bool IsMatchedWord(uint32_t word) { return word % 4 != 3 && word < kComparedWords; }

// Adds the words it compared to words.
bool Matches(const uint8_t* record, const ObjectRecord& old, uint32_t& words) {
  for (uint32_t k = 0; k < kMatchedWords; ++k) {
    const uint32_t word = kMatchedWordIndex[k];
    if (WordAt(record + word * 4) != old.words[word]) {
      words += k + 1;
      return false;
    }
  }
  words += kMatchedWords;
  return true;
}

void WriteMatchedWords(uint8_t* record, const ObjectRecord& changed) {
  for (const uint8_t word : kMatchedWordIndex) std::memcpy(record + word * 4, &changed.words[word], 4);
}

// A record whose rotation rows are all zero holds no object (an empty slot
// of the placed-object list, say). Every zero stretch of the pool would
// match it, so it has nothing to carry along.
bool HoldsObject(const ObjectRecord& record) {
  for (uint32_t word = 0; word < kObjectPositionOffset / 4; ++word) {
    if (IsMatchedWord(word) && record.words[word] != 0) return true;
  }
  return false;
}

void ShowCount(int count) {
  SaveCursor();
  SetCursorCell(kCountColumn, kCountLine);
  PrintIntRight(count);
  RestoreCursor();
}

}  // namespace

void ClearPlacementOffset() { PlacementOffset = {0.0f, 0.0f, 0.0f}; }

void RotateVector(const float* vector, float e, float f, float g, float* out) {
  const float a = vector[0], b = vector[1], c = vector[2];
  const float sinE = SinDeg(e), cosE = CosDeg(e);
  const float sinF = SinDeg(f), cosF = CosDeg(f);
  const float sinG = SinDeg(g), cosG = CosDeg(g);
  const float y1 = b * cosE - c * sinE;
  const float z1 = b * sinE + c * cosE;
  const float x2 = a * cosF + z1 * sinF;
  const float z2 = z1 * cosF - a * sinF;
  out[0] = x2 * cosG - y1 * sinG;
  out[1] = x2 * sinG + y1 * cosG;
  out[2] = z2;
}

// A record can start at a position only if the word 48 bytes ahead equals
// old's word 12 (position x). The same word is word 8 of the record 16 bytes
// on, word 4 of the one 32 bytes on and word 0 of the one 48 bytes on, so
// one load decides how far the search may jump.
Propagation PropagateObject(const ObjectRecord& old, const ObjectRecord& changed, uint32_t wordLimit) {
  Propagation done = {0, 0, true};
  if (!HoldsObject(old)) return done;
  if (std::memcmp(old.words, changed.words, kComparedWords * 4) == 0) return done;
  uint8_t* pool = ConsoleView(kWorldObjectPoolStart, kPoolBytes);
  if (pool == nullptr) return done;
  if (wordLimit < kPoolBytes / (4 * kStep)) {
    done.finished = false;
    return done;
  }
  const uint32_t last = kPoolBytes - kComparedWords * 4;
  for (uint32_t at = 0; at <= last;) {
    if (wordLimit - done.words < kMostWordsAtAPosition) {
      done.finished = false;
      return done;
    }
    uint8_t* record = pool + at;
    uint32_t ahead = WordAt(record + kObjectPositionOffset);
    ++done.words;
    if (ahead == old.words[12] && Matches(record, old, done.words)) {
      WriteMatchedWords(record, changed);
      // The write changed the word ahead: the jump is decided by its new value.
      ahead = WordAt(record + kObjectPositionOffset);
      done.words += kMatchedWords + 1;
      ++done.count;
    }
    if (ahead == old.words[8]) {
      at += kStep;
    } else if (ahead == old.words[4]) {
      at += 2 * kStep;
    } else if (ahead == old.words[0]) {
      at += 3 * kStep;
    } else {
      at += 4 * kStep;
    }
  }
  ShowCount(done.count);
  return done;
}

void ReadObjectRecord(uint32_t address, ObjectRecord& record) {
  for (uint32_t word = 0; word < kObjectRecordWords; ++word) record.words[word] = Read32(address + word * 4);
}

void InitObjectPlacement() {
  ClearPlacementOffset();
  SelectedObject.selected = false;
  SelectedObject.pointer = 0;
  ConstructionWriteCursor = nullptr;
}
