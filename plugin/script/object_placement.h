// Placing the game's world objects from scripts: object() writes one record
// of the game's per-frame list of placed objects at ObjectCursor (game refs)
// each call, and object propagation carries a change of one world object to
// its identical copies in the game's object pool.
#pragma once

#include <cstdint>

// An object placement record as the game keeps it, 96 bytes.
constexpr uint32_t kObjectRecordBytes = 96;
constexpr uint32_t kObjectRecordWords = kObjectRecordBytes / 4;
constexpr uint32_t kObjectPositionOffset = 48;  // x, y, z floats
constexpr uint32_t kObjectIdOffset = 86;        // 16 bits, and again at 88
constexpr uint32_t kObjectIdCopyOffset = 88;

struct ObjectRecord {
  uint32_t words[kObjectRecordWords];
};

// Added to the position of every object() placement: set by moveto(),
// changed by move(), zero at the start of every frame pass.
struct PlacementVector {
  float x, y, z;
};
extern PlacementVector PlacementOffset;

// The object selectobject() chose and its record as it was then, until
// propagateobject() or the next selectobject().
struct SelectedObjectState {
  bool selected;
  uint32_t pointer;
  ObjectRecord before;
};
extern SelectedObjectState SelectedObject;

// Construction mode's pending line in CheatText, or null: while construction
// mode is active, object() calls at or after it also propagate. Construction
// mode sets it; it stays null until then.
extern const char* ConstructionWriteCursor;

// Frame pass start, before any cheat runs.
void ClearPlacementOffset();

// (a, b, c) rotated about x by e, then about y by f, then about z by g, all
// in whole degrees through the angle tables, in single precision.
void RotateVector(const float* vector, float e, float f, float g, float* out);

// What a propagation did: the copies it changed, the words of the pool it
// read or wrote (its work, which the caller charges), and whether it walked
// the whole pool.
struct Propagation {
  int32_t count;
  uint32_t words;
  bool finished;
};

// Unless old holds no object (its rotation rows are all zero) or old and
// changed agree in their first 15 words, writes changed's
// rotation rows and position (words 0-2, 4-6, 8-10, 12-14) into every record
// of the world object pool whose same words equal old's, and shows the count
// at the end of line 10 of the overlay. The walk stops where it would read
// or write more than wordLimit words: the records after that point stay as
// they were, no count is shown, and finished is false. A limit below the
// fewest words any walk of the pool reads (one every 64 bytes) starts none.
Propagation PropagateObject(const ObjectRecord& old, const ObjectRecord& changed, uint32_t wordLimit);

// Copies the record at a console address that the caller has checked.
void ReadObjectRecord(uint32_t address, ObjectRecord& record);

void InitObjectPlacement();
