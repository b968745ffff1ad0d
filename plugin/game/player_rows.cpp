// Infinite Health and Armor, Wanted Level and Time: rows that hold a value
// of the player or the clock in the game's memory.
#include "core/console_memory.h"
#include "core/kernel.h"
#include "core/overlay.h"
#include "core/pad.h"
#include "game/builtin_rows.h"
#include "game/game_addresses.h"
#include "game/game_objects.h"
#include "game/game_refs.h"

namespace {

constexpr int32_t kMaxWantedLevel = 6;
constexpr int32_t kMinutesPerDay = 2400;  // the time setting is hour * 100 + minute
constexpr int32_t kHourStep = 100;

}  // namespace

void InfiniteHealthRow(RowContext& row, RowResult& result) {
  result.hasStatus = true;
  if (row.enabled) {
    const uint32_t player = GameRefs.PlayerObject;
    WriteFloat(player + kPlayerHealth, static_cast<float>(Read8(GameAddresses[kMaxHealthAddress])));
    WriteFloat(player + kPlayerArmour, static_cast<float>(Read8(GameAddresses[kMaxArmourAddress])));
    WriteFloat(player + kPlayerHealthRefillWord, 2.0f);
  }
  if (row.visible) Print("Infinite Health and Armor");
}

// The setting follows the game while the row is off, so switching it on
// holds the level the player already has.
void WantedLevelRow(RowContext& row, RowResult& result) {
  result.hasStatus = true;
  int32_t& level = SlotSettings[kWantedLevelSlot];
  if (row.visible && !row.enabled) level = static_cast<int32_t>(Read32(GameAddresses[kWantedLevelAddress]));
  if (row.selected) {
    if ((Pad.slowRepeat & PSP_CTRL_LEFT) && level > 0) --level;
    if ((Pad.slowRepeat & PSP_CTRL_RIGHT) && level < kMaxWantedLevel) ++level;
    if (Pad.slowRepeat & (PSP_CTRL_LEFT | PSP_CTRL_RIGHT)) CheatSlots[row.slot] = 1;
  }
  if (row.enabled) {
    WritePlayerWord(kPlayerWantedLevel, static_cast<uint32_t>(level));
    Write32(GameAddresses[kWantedLevelAddress], static_cast<uint32_t>(level));
  }
  if (row.visible) {
    const int32_t shown = static_cast<int32_t>(Read32(GameAddresses[kWantedLevelAddress]));
    PrintFormatted(shown == 1 ? "Wanted Level: %d star" : "Wanted Level: %d stars", shown);
  }
}

// Only the hour is held; the game's minutes keep running, so the clock
// cycles through the chosen hour.
void TimeRow(RowContext& row, RowResult& result) {
  result.hasStatus = true;
  int32_t& time = SlotSettings[kTimeSlot];
  const uint32_t hourAddress = GameAddresses[kClockHourAddress];
  const uint32_t minuteAddress = GameAddresses[kClockMinuteAddress];
  if (!row.enabled) time = Read8(hourAddress) * kHourStep + Read8(minuteAddress);
  if (row.selected && (Pad.slowRepeat & (PSP_CTRL_LEFT | PSP_CTRL_RIGHT))) {
    if (Pad.slowRepeat & PSP_CTRL_LEFT) time -= kHourStep;
    if (Pad.slowRepeat & PSP_CTRL_RIGHT) time += kHourStep;
    while (time < 0) time += kMinutesPerDay;
    while (time >= kMinutesPerDay) time -= kMinutesPerDay;
    CheatSlots[row.slot] = 1;
  }
  if (row.enabled) Write8(hourAddress, static_cast<uint8_t>(time / kHourStep));
  if (row.visible) PrintFormatted("Time: %2d:%02d", Read8(hourAddress), Read8(minuteAddress));
}
