#include "game/teleport.h"

#include <cstring>

#include "core/console_memory.h"
#include "core/format.h"
#include "core/kernel.h"
#include "core/loop_state.h"
#include "core/menu.h"
#include "core/overlay.h"
#include "core/pad.h"
#include "core/vblank.h"
#include "game/builtin_rows.h"
#include "game/game_addresses.h"
#include "game/game_objects.h"
#include "game/game_refs.h"
#include "game/teleport_destinations.h"

namespace {

// The three axis rows with their fourth words: the vehicle's orientation.
constexpr uint32_t kOrientationBytes = 48;
constexpr uint32_t kTurnSpeedBytes = 12;
// Frames the vehicle is held, and the frame of the hold on which it moves.
constexpr int kHoldFrames = 120;
constexpr int kAreaChangeHoldFrames = 1080;  // the game loads the new area meanwhile
constexpr int kMoveFrame = 10;

constexpr int kLastDestination = kTeleportDestinationCount - 1;
constexpr int kDestinationAtStart = 23;
constexpr float kMarkerHeight = -500.0f;  // the game's ground search puts the player down

void StorePosition(uint32_t object, const float* target) {
  WriteFloat(object + kPositionX, target[0]);
  WriteFloat(object + kPositionY, target[1]);
  WriteFloat(object + kPositionZ, target[2]);
}

// The marker target, or false when no marker is placed (a zero word).
bool MarkerTarget(float* target) {
  const uint32_t x = Read32(kMapMarkerX);
  const uint32_t y = Read32(kMapMarkerY);
  if (x == 0 || y == 0) return false;
  std::memcpy(&target[0], &x, sizeof x);
  std::memcpy(&target[1], &y, sizeof y);
  target[2] = kMarkerHeight;
  return true;
}

}  // namespace

void TeleportTo(const float* target) {
  const uint32_t car = GameRefs.PlayerCar;
  if (car == 0) {
    StorePosition(GameRefs.PlayerObject, target);
    return;
  }
  uint8_t orientation[kOrientationBytes];
  for (uint32_t i = 0; i < kOrientationBytes; ++i) orientation[i] = Read8(car + i);
  const uint32_t areaAddress = GameAddresses[kAreaStateAddress];
  const uint32_t area = Read32(areaAddress);
  int holdFrames = kHoldFrames;
  for (int frame = 0; frame < holdFrames; ++frame) {
    WaitVblank();
    for (uint32_t i = 0; i < kTurnSpeedBytes; ++i) Write8(car + kTurnSpeedX + i, 0);
    for (uint32_t i = 0; i < kOrientationBytes; ++i) Write8(car + i, orientation[i]);
    if (frame == kMoveFrame) StorePosition(car, target);
    if (Read32(areaAddress) != area) holdFrames = kAreaChangeHoldFrames;
  }
}

void TeleportRow(RowContext& row, RowResult&) {
  int32_t& index = SlotSettings[kTeleportSlot];
  if (Loop.firstFrame) index = kDestinationAtStart;
  if (row.visible) {
    Print("Teleport: ");
    Print(TeleportDestinations[index].name);
    Print(" ");
  }
  if (!row.selected) return;
  CopyString(RowHint, " X = Activate  ");
  if ((Pad.mediumRepeat & PSP_CTRL_LEFT) && index > 0) --index;
  if ((Pad.mediumRepeat & PSP_CTRL_RIGHT) && index < kLastDestination) ++index;
  if (!(Pad.pressed & PSP_CTRL_CROSS)) return;
  float target[3];
  if (index == kMapMarkerDestination) {
    if (!MarkerTarget(target)) return;
  } else {
    const TeleportDestination& place = TeleportDestinations[index];
    target[0] = place.x;
    target[1] = place.y;
    target[2] = place.z;
  }
  TeleportTo(target);
  Menu.menuOpen = false;
  row.visible = false;  // no status for a row whose menu just closed
}
