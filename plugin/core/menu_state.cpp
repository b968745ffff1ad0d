#include "core/menu.h"

#include <cstring>

int8_t CheatSlots[kSlotCount];
int32_t SlotSettings[kSettingCount];
MenuState Menu;
bool PublishedMenuOpen;
char RowHint[kRowHintSize];
char MessageLine[kMessageLineSize];

namespace {

// Rows that are on whenever the plug-in starts: infinite health, wanted
// level, super jump, never fall off your bike, your car is.
constexpr int kSlotsOnAtStart[] = {0, 1, 9, 15, 16};
// The time row's start value.
constexpr int kTimeSlot = 2;
constexpr int32_t kTimeSettingAtStart = 1030;

// The default menu colours as red, green, blue.
struct ColourEntries {
  int firstEntry;
  uint8_t red, green, blue;
};
constexpr ColourEntries kDefaultColours[] = {
    {kSelectedRowColour, 162, 0, 92},
    {kEmptyNoteColour, 255, 175, 5},
    {kEnabledRowColour, 255, 255, 80},
    {kTitleColour, 255, 255, 255},
};

}  // namespace

float SettingFloat(int slot) {
  float value;
  std::memcpy(&value, &SlotSettings[slot], sizeof value);
  return value;
}

void SetSettingFloat(int slot, float value) { std::memcpy(&SlotSettings[slot], &value, sizeof value); }

uint32_t MenuColour(int firstEntry) {
  return static_cast<uint32_t>(SlotSettings[firstEntry]) | static_cast<uint32_t>(SlotSettings[firstEntry + 1]) << 8 |
         static_cast<uint32_t>(SlotSettings[firstEntry + 2]) << 16;
}

void SetMenuColours() {
  for (const ColourEntries& colour : kDefaultColours) {
    SlotSettings[colour.firstEntry] = colour.red;
    SlotSettings[colour.firstEntry + 1] = colour.green;
    SlotSettings[colour.firstEntry + 2] = colour.blue;
  }
}

void InitMenuGlobals() {
  std::memset(CheatSlots, 0, sizeof CheatSlots);
  for (int slot : kSlotsOnAtStart) CheatSlots[slot] = 1;
  std::memset(SlotSettings, 0, sizeof SlotSettings);
  SlotSettings[kTimeSlot] = kTimeSettingAtStart;
  Menu = {};
  PublishedMenuOpen = false;
  RowHint[0] = '\0';
  MessageLine[0] = '\0';
}
