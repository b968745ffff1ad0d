/*
 * Fills the shared address table with build-1 values and later converts it in place for the
 * running build. InitGameAddresses must run first, since translation works on what the table
 * already holds.
 */
#include "game/game_addresses.h"

#include "game/address_translation.h"
#include "game/game_version.h"

namespace {

// Copied by index, so the order must match the GameAddress enum.
constexpr uint32_t kBuild1Addresses[kGameAddressCount] = {
    0x08989AE4,  // kRhinoSpawnModelAddress
    0x08989B00,  // kTrashmasterSpawnModelAddress
    0x09386A4C,  // kVehicleModelInfoAddress
    0x08BDE600,  // kMaxHealthAddress
    0x08BDE601,  // kMaxArmourAddress
    0x08E93648,  // kWantedLevelAddress
    0x09A63418,  // kHudShownAddress
    0x09A63413,  // kHudModeAddress
    0x08BB3B5C,  // kFrameTimeStepAddress
    0x08BB3B58,  // kTimeScaleAddress
    0x08BB3B40,  // kClockHourAddress
    0x08BB3B41,  // kClockMinuteAddress
    0x08B5E354,  // kAreaStateAddress
    0x08BDE6B9,  // kCheatSequenceAddress
    0x08BC86C0,  // kCameraDistanceAddress
};

bool translatedForBuild2;  // the table holds build-2 addresses

}  // namespace

uint32_t GameAddresses[kGameAddressCount];

void InitGameAddresses() {
  for (int i = 0; i < kGameAddressCount; ++i) GameAddresses[i] = kBuild1Addresses[i];
  translatedForBuild2 = false;
}

void TranslateGameAddresses() {
  // The flag is set for build 2 alone, so a call made before the build is known does not block the
  // later translation.
  if (translatedForBuild2) return;
  for (uint32_t& address : GameAddresses) address = TranslateAddress(address);
  translatedForBuild2 = GameVersion == 2;
}
