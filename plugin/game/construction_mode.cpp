/*
 * Runs the placement tool's frame: BeginConstructionFrame updates the active flag and captures
 * position and zoom on switching on, RunConstructionControls works out the target and handles
 * movement and zoom, and RunIdScreen or RunSettingsScreen handles the remaining buttons. They
 * share the Construction record. RunSettingsScreen has to run before FormatPlacementLine, because
 * it fills the shownRotationZ that the line writes. PinPlayer puts the saved position back into
 * the player's object, so moving that position moves both player and target.
 */
#include "game/construction_mode.h"

#include "core/console_memory.h"
#include "core/format.h"
#include "core/kernel.h"
#include "core/loop_state.h"
#include "core/overlay.h"
#include "core/pad.h"
#include "game/angles.h"
#include "game/game_addresses.h"
#include "game/game_objects.h"
#include "game/game_refs.h"
#include "game/object_catalogue.h"

ConstructionState Construction;
bool ConstructionActive;

namespace {

constexpr int16_t kFirstObjectId = 0x1CA4;
constexpr float kStartDistance = 5.0f;
constexpr float kStartZoom = 8.5f;

// The construction screen: white text; the highlight marks the selected setting.
constexpr uint32_t kHighlight = 0x1800E8;
constexpr int kObjectLine = 2;
constexpr int32_t kHelpX = 8;
constexpr int32_t kHelpY = 231;
constexpr int kSettingsEndLine = 7;

// Moving the target point, metres per frame; CROSS moves it faster.
constexpr double kStep = 0.1;
constexpr double kFastStep = 0.4;
constexpr double kStickTurn = -0.045;  // times stick X to the fifth
constexpr double kStickAlong = -3.0;   // times the step and stick Y cubed

// The zoom: L1+RIGHT nears the camera down to this, by this.
constexpr float kZoomStep = 0.5f;
constexpr int32_t kZoomFollowFrames = 30;

// Id stepping: faster the longer SQUARE or TRIANGLE is held.
constexpr int32_t kIdStepTwoAfter = 27;
constexpr int32_t kIdStepSixteenAfter = 170;
// Stops the hold counter well short of int32 overflow, however long the button is held.
constexpr int32_t kHoldCounterMax = 1 << 30;

constexpr int32_t kRotationStep = 5;
constexpr double kSettingStep = 0.1;
constexpr float kFullTurn = 360.0f;

// Where the player is kept while R1 is held: on the far side of the map,
// away from the saved position (the hint calls it helping the object load).
constexpr float kFarSideNorth = 250.0f;
constexpr float kFarSideSouth = -500.0f;
constexpr float kFarSideHeight = -50.0f;

bool Held(int32_t buttons) { return (Pad.held & buttons) != 0; }

// Looked up on each use, because TranslateGameAddresses may replace the table entry after
// start-up.
uint32_t CameraDistance() { return GameAddresses[kCameraDistanceAddress]; }

// Works from the saved position, not the player's current one, so the target stays put while R1
// keeps the player far away. With a saved position of (10, 20, 5), facing (0, 1, 0), distance 5
// and upDown 0.5, the target is (10, 25, 5.5).
void ComputeTarget() {
  ConstructionState& mode = Construction;
  const GameVector f = ReadVector(GameRefs.PlayerObject + kForwardAxis);
  const GameVector& s = mode.savedPosition;
  const float d = mode.distance;
  mode.target = {s.x + d * f.x, s.y + d * f.y, s.z + d * f.z + mode.upDown};
}

void PrintCommonLines() {
  const ConstructionState& mode = Construction;
  Overlay.foreground = kWhite;
  Overlay.background = kHighlight;
  Overlay.fill = false;
  SetCursorCell(0, kObjectLine);
  Print(" Object: ");
  PrintHex(static_cast<uint16_t>(mode.objectId), 4);
  if (const char* description = ObjectDescription(mode.objectId)) {
    Print(" ");
    Print(description);
  }
  Print(" \n (");
  PrintFloat2(mode.target.x);
  Print(", ");
  PrintFloat2(mode.target.y);
  Print(", ");
  PrintFloat2(mode.target.z);
  Print(")\n");
}

// The saved position, which the player and the target point follow: UP and
// DOWN raise and lower it, LEFT and RIGHT move it sideways, the stick turns
// the player and moves it along the facing. LEFT reverses the stick's
// direction too.
void MoveTarget() {
  ConstructionState& mode = Construction;
  const uint32_t player = GameRefs.PlayerObject;
  GameVector& s = mode.savedPosition;
  double step = Held(PSP_CTRL_CROSS) ? kFastStep : kStep;
  if (Held(PSP_CTRL_UP)) s.z = static_cast<float>(s.z + step);
  if (Held(PSP_CTRL_DOWN)) s.z = static_cast<float>(s.z - step);
  // With both directions held, LEFT wins, since the step is negated whenever LEFT is down.
  if (Held(PSP_CTRL_LEFT | PSP_CTRL_RIGHT)) {
    if (Held(PSP_CTRL_LEFT)) step = -step;
    s = AddScaled(s, step, ReadVector(player + kRightAxis));
  }
  const double stickX = Pad.analogXFraction;
  const double stickY = Pad.analogYFraction;
  // The fifth power keeps the stick's sign but flattens small deflections: a fraction of 1.0 gives
  // -0.045, while 0.5 gives about -0.0014.
  WriteFloat(player + kTurnSpeedZ, static_cast<float>(stickX * stickX * stickX * stickX * stickX * kStickTurn));
  // The factor is negative, so a negative stick Y moves along the facing. At stick Y 1.0 the
  // normal step gives -0.3 metres a frame, and -1.2 with CROSS held.
  s = AddScaled(s, step * kStickAlong * stickY * stickY * stickY, ReadVector(player + kForwardAxis));
}

void ZoomKeys() {
  float& zoom = Construction.zoom;
  // The test comes before the subtraction, so from 8.5 the zoom steps down to 0.5 and stops there
  // instead of reaching zero.
  if ((Pad.fastRepeat & PSP_CTRL_RIGHT) && zoom > kZoomStep) zoom -= kZoomStep;
  if (Pad.fastRepeat & PSP_CTRL_LEFT) zoom += kZoomStep;
}

// The game's own camera changes are followed for 30 frames after the last
// one, and while SELECT is held; otherwise the mode's zoom is forced.
void FollowOrForceZoom() {
  ConstructionState& mode = Construction;
  if (Held(PSP_CTRL_SELECT)) mode.zoomReleaseCountdown = kZoomFollowFrames;
  if (mode.zoomReleaseCountdown > 0) {
    --mode.zoomReleaseCountdown;
    const float game = ReadFloat(CameraDistance());
    // A zoom key pressed during the countdown also makes the two values differ, so the game's
    // distance replaces the key's change and the 30 frames start again.
    if (game != mode.zoom) {
      mode.zoom = game;
      mode.zoomReleaseCountdown = kZoomFollowFrames;
    }
  }
  // Tested after the countdown, so forcing resumes in the very frame the counter reaches 0.
  if (mode.zoomReleaseCountdown == 0) WriteFloat(CameraDistance(), mode.zoom);
}

// One correction is enough because rotations change by 5 degrees at a time: -5 becomes 355 and 360
// becomes 0.
int32_t Wrapped(int32_t degrees) {
  if (degrees < 0) return degrees + 360;
  if (degrees >= 360) return degrees - 360;
  return degrees;
}

// The direction is -1 or 1 and multiplies the step of the selected setting.
void ChangeSetting(int direction) {
  ConstructionState& mode = Construction;
  switch (mode.selectedSetting) {
    case kRotationXSetting:
    case kRotationYSetting:
    case kRotationZSetting: {
      // The three rotation settings have the values 0, 1 and 2, so the setting doubles as the
      // array index.
      int32_t& rotation = mode.rotation[mode.selectedSetting];
      rotation = Wrapped(rotation + direction * kRotationStep);
      break;
    }
    case kUpDownSetting:
      mode.upDown = static_cast<float>(mode.upDown + direction * kSettingStep);
      break;
    case kDistanceSetting:
      // SQUARE stops lowering it once it is below 0.1.
      if (direction > 0 || mode.distance >= kSettingStep) {
        mode.distance = static_cast<float>(mode.distance + direction * kSettingStep);
      }
      break;
  }
}

// One setting's line, on the highlight while it is the selected one.
void BeginSettingLine(ConstructionSetting setting, const char* label) {
  Overlay.fill = Construction.selectedSetting == setting;
  Print(label);
}

// Pairs with BeginSettingLine: the trailing space is still drawn on the highlight, then the fill
// is cleared so later text is plain.
void EndSettingLine() {
  Print(" \n");
  Overlay.fill = false;
}

void PrintSettings() {
  const ConstructionState& mode = Construction;
  Print(" Rotation\n");
  BeginSettingLine(kRotationXSetting, " X: ");
  PrintInt(mode.rotation[0]);
  EndSettingLine();
  BeginSettingLine(kRotationYSetting, " Y: ");
  PrintInt(mode.rotation[1]);
  EndSettingLine();
  BeginSettingLine(kRotationZSetting, " Z: ");
  // Shows the heading-relative angle, not the stored rotation[2], so the screen agrees with the
  // placement line.
  PrintInt(mode.shownRotationZ);
  EndSettingLine();
  BeginSettingLine(kUpDownSetting, " Up/Down: ");
  PrintFloat1(mode.upDown);
  EndSettingLine();
  BeginSettingLine(kDistanceSetting, " Distance: ");
  PrintFloat1(mode.distance);
  EndSettingLine();
}

// The Z rotation as the player sees it: relative to the player's heading,
// taken from the right axis through the angle tables.
int32_t ShownRotationZ() {
  const GameVector right = ReadVector(GameRefs.PlayerObject + kRightAxis);
  // The sine in right.y fits two headings, so the sign of right.x picks which half of the circle
  // is meant.
  const float heading = right.x >= 0.0f ? AsinFront(right.y) : AsinBack(right.y);
  // The fraction is cut off before wrapping. A heading of 90 with a stored rotation of 30 shows
  // 300; a heading of 0 gives 390, which wraps to 30.
  int32_t shown = static_cast<int32_t>(kFullTurn - heading + static_cast<float>(Construction.rotation[2]));
  while (shown >= 360) shown -= 360;
  return shown;
}

}  // namespace

void InitConstructionState() {
  ConstructionActive = false;
  Construction = {};
  Construction.objectId = kFirstObjectId;
  Construction.holdCounter = 1;
  Construction.distance = kStartDistance;
  Construction.zoom = kStartZoom;
}

bool BeginConstructionFrame(const RowContext& row, RowResult& result) {
  ConstructionState& mode = Construction;
  // The first frame returns to the id screen with X rotation selected and zoom following off; the
  // object id, rotations and distance are kept.
  if (Loop.firstFrame) {
    mode.selectedSetting = kRotationXSetting;
    mode.zoomReleaseCountdown = 0;
    mode.placed = false;
  }
  result.hasStatus = true;
  if (row.visible) {
    Print("Construction Mode");
    if (row.selected) CopyString(RowHint, "   ");
  }
  // ConstructionActive still holds the previous frame's value here, so this is true just on the
  // switch from off to on. Assigning the flag earlier would mean the position is never captured.
  if (row.enabled && !ConstructionActive) {
    mode.savedPosition = ReadVector(GameRefs.PlayerObject + kPositionX);
    mode.zoom = ReadFloat(CameraDistance());
  }
  ConstructionActive = row.enabled;
  // With the menu open the mode stays active and the player pinned; it is the screen and its
  // controls that pause.
  return ConstructionActive && !Menu.menuOpen;
}

void RunConstructionControls() {
  // Computed before the controls are read, so a movement made in this frame shows in the target on
  // the next one.
  ComputeTarget();
  PrintCommonLines();
  // L1 hands LEFT and RIGHT to the zoom, so the saved position stays still while it is held.
  if (Held(PSP_CTRL_LTRIGGER)) {
    ZoomKeys();
  } else {
    MoveTarget();
  }
  FollowOrForceZoom();
}

bool RunIdScreen() {
  ConstructionState& mode = Construction;
  Overlay.cursorX = kHelpX;
  Overlay.cursorY = kHelpY;
  Print(" SQUARE/TRIANGLE = Select Object ID\n CIRCLE = Create Object\n L1+LEFT/RIGHT = Zoom\n");
  if (Held(PSP_CTRL_SQUARE | PSP_CTRL_TRIANGLE)) {
    if (mode.holdCounter < kHoldCounterMax) ++mode.holdCounter;
  } else {
    mode.holdCounter = 0;
  }
  // A counter of 26 still steps by 1, 27 to 169 by 2, and 170 or more by 16.
  const int32_t step = mode.holdCounter < kIdStepTwoAfter ? 1 : (mode.holdCounter < kIdStepSixteenAfter ? 2 : 16);
  int32_t id = mode.objectId;
  if (Pad.fastRepeat & PSP_CTRL_SQUARE) id -= step;
  if (Pad.fastRepeat & PSP_CTRL_TRIANGLE) id += step;
  if (id < 0) id = 0;
  if (id > kMaxObjectId) id = kMaxObjectId;
  mode.objectId = static_cast<int16_t>(id);
  // Compared for equality, so CIRCLE pressed together with another button does not count.
  return Pad.pressed == PSP_CTRL_CIRCLE;
}

void RunSettingsScreen() {
  ConstructionState& mode = Construction;
  // Set before PrintSettings reads it; a rotation changed further down appears on the next frame.
  mode.shownRotationZ = ShownRotationZ();
  PrintSettings();
  Overlay.cursorX = kHelpX;
  Overlay.cursorY = kHelpY;
  Print(" X = Select Setting   SQUARE/TRIANGLE = Change Setting\n"
        " CIRCLE = Release Object   Hold R1 to help object load\n"
        " L1+LEFT/RIGHT = Zoom\n");
  SetCursorCell(0, kSettingsEndLine);
  // Selection wraps from Distance back to X rotation.
  if (Pad.pressed & PSP_CTRL_CROSS) {
    mode.selectedSetting = mode.selectedSetting == kDistanceSetting ? kRotationXSetting : mode.selectedSetting + 1;
  }
  if (Pad.fastRepeat & PSP_CTRL_SQUARE) ChangeSetting(-1);
  if (Pad.fastRepeat & PSP_CTRL_TRIANGLE) ChangeSetting(1);
}

// Offsets are taken from lastReleased, which is zero for a new construction, so "moveto(" gets
// absolute coordinates. After a release at (10, 20, 5), a target of (12, 20, 5) gives "move(" with
// 2, 0, 0. The buffer needs kPlacementLineSize bytes.
int FormatPlacementLine(char* line) {
  const ConstructionState& mode = Construction;
  const float offsets[3] = {mode.target.x - mode.lastReleased.x, mode.target.y - mode.lastReleased.y,
                            mode.target.z - mode.lastReleased.z};
  char unshowable[kFloatTextSize];
  // Leaves an empty string behind if a coordinate is rejected below.
  line[0] = 0;
  for (float offset : offsets) {
    if (FormatUnshowableFloat(unshowable, offset) != 0) return 0;
  }
  char* end = CopyString(line, mode.relative ? "move(" : "moveto(");
  end += FormatFloat2(end, offsets[0]);
  end = CopyString(end, ",");
  end += FormatFloat2(end, offsets[1]);
  end = CopyString(end, ",");
  end += FormatFloat2(end, offsets[2]);
  end = CopyString(end, ");  object(0x");
  FormatHex(end, static_cast<uint16_t>(mode.objectId), 4);
  end += 4;
  const int32_t rotations[3] = {mode.rotation[0], mode.rotation[1], mode.shownRotationZ};
  for (int32_t rotation : rotations) {
    end = CopyString(end, ",");
    end += FormatInt(end, rotation);
  }
  end = CopyString(end, ");\r\n");
  return static_cast<int>(end - line);
}

bool ReleaseRequested() { return Pad.pressed == PSP_CTRL_CIRCLE; }

void StartNewConstruction() {
  Construction.relative = false;
  // The zero point makes the next offsets equal the target itself, as "moveto(" needs.
  Construction.lastReleased = {0.0f, 0.0f, 0.0f};
}

// Call it after FormatPlacementLine: once lastReleased equals the target, a line formed in the
// same frame would have offsets of zero.
void NoteObjectReleased() {
  Construction.relative = true;
  Construction.lastReleased = Construction.target;
  Construction.placed = false;
}

void PinPlayer(uint32_t player) {
  if (!ConstructionActive) return;
  const GameVector& s = Construction.savedPosition;
  WriteVector(player + kPositionX, s);
  if (Pad.gameButtons & PSP_CTRL_RTRIGGER) {
    // X keeps its saved value and Y goes to the opposite side: a saved Y of 120 gives -500, one of
    // -120 gives 250. savedPosition is not changed, so releasing R1 brings the player back.
    WriteFloat(player + kPositionY, s.y > 0.0f ? kFarSideSouth : kFarSideNorth);
    WriteFloat(player + kPositionZ, kFarSideHeight);
  }
  Write32(player + kPlayerConstructionWord, 0);
}
