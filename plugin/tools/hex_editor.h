// The hex editor: 256 bytes of the game's memory as sixteen lines of sixteen
// bytes over the game's picture, live. The cursor moves byte by byte within
// the screen, UP and DOWN scroll line by line through user memory, and CROSS
// overwrites the byte under the cursor. It runs as a modal loop inside one
// slot handler; the game keeps running, so bytes it changes are seen at once
// and shown in white until the next snapshot.
#pragma once

#include <cstdint>

constexpr uint32_t kNoObject = 0;     // RunHexEditor without an object
constexpr uint32_t kHexViewBytes = 256;
constexpr uint32_t kHexLineBytes = 16;
// Where the editor first opens, in build-1 form.
constexpr uint32_t kHexFirstAddress = 0x08BB1000;

// The byte under the cursor, in the running build's form (shown and typed in
// build-1 form). Unset until the first opening, then kept from one opening to
// the next for as long as the plug-in runs.
extern uint32_t HexCursor;
extern bool HexCursorSet;

// The copy the live bytes are compared with: taken when the view moves, and
// once every 2048 frames so that bytes the game changed turn green again.
struct HexSnapshotState {
  uint8_t bytes[kHexViewBytes];  // lines outside user memory are not copied
  uint32_t base;                 // the view base the copy was taken at
  bool hasBase;                  // false: no copy yet in this opening
  uint32_t refreshCounter;       // frames since the last copy; not reset by an opening
};
extern HexSnapshotState HexSnapshot;

// Start values: cursor unset, no snapshot, counter 0.
void InitHexEditorGlobals();

// Opens the editor and returns when the user closes it. With kNoObject it
// first asks for the start address and goes back to that question when the
// view is closed; on an object it opens on the object at once (the cursor is
// kept when it lies within the object's first 0x1000 bytes) and labels the
// lines relative to the object.
void RunHexEditor(uint32_t object);

// One screen of the editor: the header, the snapshot step and the sixteen
// lines from viewBase, with the byte at HexCursor marked. Lines outside user
// memory show their label only: nothing outside it is read.
void DrawHexScreen(uint32_t viewBase, uint32_t object);
