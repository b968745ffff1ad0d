// Where the stand-in game keeps things, in both of its builds. The addresses
// are written in their build-1 form; build 2 of the game was linked with some
// sections moved, so its addresses follow the shift table in layout.cpp.
// The game keeps this copy for itself: nothing here is shared with the
// plug-in, so a plug-in that translates wrongly reads the wrong place.
#pragma once

#include <cstdint>

namespace hostgame {

// ---- Code ------------------------------------------------------------------
constexpr uint32_t kMainThreadEntry = 0x08936880;
constexpr uint32_t kSoundThreadEntry = 0x08941C20;
constexpr uint32_t kStreamThreadEntry = 0x0894A3D8;
constexpr uint32_t kPlayerGetter = 0x08960424;   // returns the player object
constexpr uint32_t kVehicleGetter = 0x089602C8;  // returns the player's vehicle, 0 on foot
// The two instructions that build the gravity constant: lui takes its upper
// halfword, ori its lower one.
constexpr uint32_t kGravityHighInstruction = 0x08A67690;
constexpr uint32_t kGravityLowInstruction = 0x08A67694;
// The four places that decide whether a bike rider falls off; the game reads
// the first one to know whether the check has been taken out.
constexpr uint32_t kBikeCheckSites[4] = {0x08A654D4, 0x088EFE8C, 0x08A5B588, 0x088A826C};
constexpr uint32_t kBikeCheckWord = 0x8E020264;        // lw v0, 0x264(s0): the fall-off test's result
constexpr uint32_t kBikeCheckRemovedWord = 0x24020000;  // li v0, 0: "never falls off"

// ---- Data ------------------------------------------------------------------
constexpr uint32_t kGlobalPointer = 0x08BC0000;  // the game's $gp (small-data section)
// Slots the game addresses through $gp.
constexpr uint32_t kPlayerPointerSlot = kGlobalPointer + 0x100;
constexpr uint32_t kPlayerVehicleSlot = kGlobalPointer + 0x104;
constexpr uint32_t kMissionSlot = kGlobalPointer + 0x108;  // the running mission's record, 0 before the player
constexpr uint32_t kGarageSlot = kGlobalPointer + 0x10C;   // the safehouse garage's record, 0 before the player

constexpr uint32_t kRhinoModel = 0x08989AE4;        // int16 model id of the first spawn sequence
constexpr uint32_t kTrashmasterModel = 0x08989B00;  // int16 model id of the second spawn sequence
constexpr uint32_t kModelInfoTable = 0x09386A4C;    // 28-byte records from model 170
constexpr uint32_t kMaxHealth = 0x08BDE600;         // uint8
constexpr uint32_t kMaxArmour = 0x08BDE601;         // uint8
constexpr uint32_t kWantedLevel = 0x08E93648;       // int32, 0..6
constexpr uint32_t kDisplayStateA = 0x09A63418;     // uint8; HUD hidden while A == 0 and B == 2
constexpr uint32_t kDisplayStateB = 0x09A63413;     // uint8
constexpr uint32_t kFrameStep = 0x08BB3B5C;         // float, hundredths of a second per frame
constexpr uint32_t kTimeScale = 0x08BB3B58;         // float, 1.0 = normal speed
constexpr uint32_t kClockHour = 0x08BB3B40;         // uint8
constexpr uint32_t kClockMinute = 0x08BB3B41;       // uint8
constexpr uint32_t kAreaWord = 0x08B5E354;          // int32, the district the player is in
constexpr uint32_t kCheatSequence = 0x08BDE6B9;     // 8 bytes, the last cheat code entered
constexpr uint32_t kCameraDistance = 0x08BC86C0;    // float, metres
constexpr uint32_t kPlacedObjects = 0x094FA740;     // per-frame list of placed objects, 96-byte records
constexpr uint32_t kDebugViewStart = 0x08BB1000;    // start of the game's debug-variable block
constexpr uint32_t kMoney = 0x08BDE5F8;             // int32, the player's cash in dollars

// Not moved between builds.
constexpr uint32_t kMarkerX = 0x09A63428;  // float; a zero word is no marker
constexpr uint32_t kMarkerY = 0x09A6342C;
constexpr uint32_t kWorldObjectPool = 0x09900000;  // 96-byte world object records, from the heap's start

// The heap: the player, the vehicle pool, the mission and the garage, at
// addresses that differ by build (objects are allocated, not linked, so they
// do not follow the shift table). These are the records' places in a boot
// without a seed; a seeded boot lays the heap out afresh (heap.h).
constexpr uint32_t kPlayerObject[2] = {0x09AB2C40, 0x09AB6F10};
constexpr uint32_t kVehiclePool[2] = {0x09AC0000, 0x09AC5A80};
constexpr uint32_t kMissionObject[2] = {0x09AC7000, 0x09ACCA80};
constexpr uint32_t kGarageObject[2] = {0x09AC7040, 0x09ACCAC0};
constexpr uint32_t kVehicleRecordSize = 0x700;
constexpr int kVehicleSlots = 16;
constexpr uint32_t kPlayerRecordSize = 0x920;
constexpr uint32_t kMissionRecordSize = 0x40;
constexpr uint32_t kGarageRecordSize = 0x20;
// Where a seeded boot's heap lies: above the fixed heap, below the memory
// that scripts and tests use freely (from 0x09F00000).
constexpr uint32_t kSeededHeapStart = 0x09B00000;
constexpr uint32_t kSeededHeapEnd = 0x09C00000;

constexpr uint32_t kObjectRecordSize = 96;
constexpr int kPlacedObjectSlots = 32;
constexpr int kWorldObjectSlots = 48;

// ---- Display ---------------------------------------------------------------
constexpr uint32_t kGameDisplayBuffer = 0x04178000;   // the game's picture
constexpr uint32_t kOtherDisplayBuffer = 0x04088000;  // loading screens and cut scenes
constexpr int kDisplayStride = 512;
constexpr int kPixelFormat8888 = 3;

// ---- Model ids ---------------------------------------------------------------
constexpr int kFirstModel = 170;
constexpr int kModelCount = 111;  // 170..280
constexpr int kModelRecordSize = 28;
constexpr int16_t kDefaultRhinoModel = 246;
constexpr int16_t kDefaultTrashmasterModel = 241;

// The build-2 place of a build-1 address (the identity in build 1).
uint32_t Place(int build, uint32_t build1Address);

}  // namespace hostgame
