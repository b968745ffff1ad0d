// Construction mode (slot 101 on the tools page): the player stands pinned
// while a target point in front of them marks where a world object goes.
// The object is chosen by number on the id screen, then turned, raised and
// moved on the settings screen, and finally released.
//
// This part owns the mode's record, its screens and its pad handling, and
// the pinning in PhysicsStep. The text the mode writes (the "New
// Construction" cheat and its placement lines) belongs to the user cheats:
// the slot handler, script/construction_cheat.h, runs the steps below in
// order and writes that text between them.
#pragma once

#include <cstdint>

#include "core/menu.h"
#include "game/game_vector.h"

constexpr int kConstructionSlot = 101;

// Whether construction mode is running: it pins the player, so gravity is
// switched off and Super Jump does nothing meanwhile. Construction mode sets
// it every frame from its row's enable byte; false from its start values
// on (InitConstructionState).
extern bool ConstructionActive;
constexpr int32_t kMaxObjectId = 0x7F00;

enum ConstructionSetting : int32_t {
  kRotationXSetting = 0,
  kRotationYSetting = 1,
  kRotationZSetting = 2,
  kUpDownSetting = 3,
  kDistanceSetting = 4,
  kConstructionSettingCount = 5,
};

// Memory only. Whether the mode is active is ConstructionActive (below),
// which other rows test.
struct ConstructionState {
  GameVector savedPosition;  // where the player is pinned: the position when the mode was switched on
  int16_t objectId;                 // the object to create, 0..kMaxObjectId
  int32_t holdCounter;              // frames SQUARE or TRIANGLE has been held, for faster id steps
  bool placed;                      // an object is being positioned (settings screen), not chosen (id screen)
  int32_t selectedSetting;          // a ConstructionSetting
  int32_t rotation[3];              // X, Y, Z in degrees, each 0..359
  float upDown;                     // height added to the target point
  float distance;                   // of the target point in front of the player
  float zoom;                       // camera distance forced into the game
  int32_t zoomReleaseCountdown;     // frames the game's own camera distance is followed instead
  bool relative;                    // the next line uses "move(" from the last released point
  GameVector lastReleased;   // target point of the last released object
  GameVector target;         // this frame's target point
  int32_t shownRotationZ;           // this frame's Z rotation as shown and written, 0..359
};
extern ConstructionState Construction;

// Start values of the record.
void InitConstructionState();

// The row's own part, steps 1-4 of every frame: label and hint, taking the
// position and zoom when the mode has just been switched on, and
// ConstructionActive from the enable byte. True when the construction
// screen is to be drawn this frame: active, and the menu closed.
bool BeginConstructionFrame(const RowContext& row, RowResult& result);

// With the screen drawn: the target point, the common lines (object id and
// description, target point), moving the target and the zoom.
void RunConstructionControls();

// The id screen (placed is false): its help lines and the id stepping. True
// when the pressed state is CIRCLE alone, which asks to create the object.
bool RunIdScreen();

// The settings screen (placed is true): the five settings with the selected
// one highlighted, its help lines, CROSS selecting the next setting and
// SQUARE/TRIANGLE changing it. Sets shownRotationZ.
void RunSettingsScreen();

// The placement line of the object being positioned, "moveto(" or "move("
// then "object(0x", ending in CR LF; returns its length. Empty (length 0)
// while a coordinate has no number form ("NaN", or past the 32-bit range),
// since such a line would not run.
constexpr int kPlacementLineSize = 96;  // the longest line and its terminator
int FormatPlacementLine(char* line);

// True when the pressed state is CIRCLE alone, which releases the object.
bool ReleaseRequested();

// A new "New Construction" cheat starts from absolute coordinates.
void StartNewConstruction();
// The object being positioned is released at the target point: the next
// line is relative to it, and the id screen comes back.
void NoteObjectReleased();

// In PhysicsStep on the player while the mode is active: the player stays
// at the saved position, or on the far side of the map while R1 is held.
void PinPlayer(uint32_t player);
