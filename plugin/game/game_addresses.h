// Where the host game keeps the data the plug-in reads and writes. Every
// address is written in its build-1 form; the running build's address comes
// from TranslateAddress (game/address_translation.h).
#pragma once

#include <cstdint>

// The fixed data addresses, held in GameAddresses: build-1 values until the
// game is first found, then the running build's. Parts read the table, never
// the raw constants.
enum GameAddress {
  kRhinoSpawnModelAddress,        // int16: model id the game's Rhino cheat spawns
  kTrashmasterSpawnModelAddress,  // int16: model id the Trashmaster cheat spawns
  kVehicleModelInfoAddress,       // 28-byte records from model 170, each starting with its name
  kMaxHealthAddress,              // uint8: the level health is refilled to
  kMaxArmourAddress,              // uint8: the level armour is refilled to
  kWantedLevelAddress,            // int32: 0..6
  kHudShownAddress,               // uint8: cleared while the screen is captured
  kHudModeAddress,                // uint8: set to 2 while the screen is captured
  kFrameTimeStepAddress,          // float: the game's frame time step
  kTimeScaleAddress,              // float: 1.0 is normal speed
  kClockHourAddress,              // uint8: 0..23
  kClockMinuteAddress,            // uint8: 0..59
  kAreaStateAddress,              // int32: changes when the player crosses into another area
  kCheatSequenceAddress,          // 8 bytes: the most recent cheat button sequence
  kCameraDistanceAddress,         // float: camera zoom
  kGameAddressCount,
};
extern uint32_t GameAddresses[kGameAddressCount];

// Start values: the build-1 table, not yet translated.
void InitGameAddresses();
// Replaces each entry by its translated value, once: after the table was
// translated for build 2 it is never translated again (a re-attach calls
// this again). In build 1 translating changes nothing.
void TranslateGameAddresses();

// ---- Addresses translated on each use (pass them through TranslateAddress)
// The two instructions that load the gravity constant: the first holds the
// float's upper 16 bits, the second its lower 16 bits, each in its low halfword.
constexpr uint32_t kGravityHighInstruction = 0x08A67690;
constexpr uint32_t kGravityLowInstruction = 0x08A67694;
// The four instructions Never Fall Off Your Bike replaces.
constexpr uint32_t kCodePatchSites[4] = {0x08A654D4, 0x088EFE8C, 0x08A5B588, 0x088A826C};
// The game's per-frame list of placed objects, records of 96 bytes.
constexpr uint32_t kPlacedObjectList = 0x094FA740;
constexpr uint32_t kPlacedObjectSize = 96;
// Where the hex editor starts when it is first opened.
constexpr uint32_t kHexEditorStartAddress = 0x08BB1000;

// ---- Addresses that are the same in both builds -----------------------------
// The map marker's X and Y as floats; a zero word means no marker.
constexpr uint32_t kMapMarkerX = 0x09A63428;
constexpr uint32_t kMapMarkerY = 0x09A6342C;
// The pool of world object records that object propagation searches.
constexpr uint32_t kWorldObjectPoolStart = 0x09900000;
constexpr uint32_t kWorldObjectPoolEnd = 0x09A80000;
