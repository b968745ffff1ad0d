/*
 * Keeps the list of vehicle models and writes it into console memory as fixed-size records. A
 * model id is turned into a list position by subtracting kFirstModel, and the table writer and the
 * lookups share that rule. ModelRecord hands out addresses inside the table that WriteModelTable
 * fills, so the table has to be written before its fields are read. IsBikeModel and ModelColour
 * use the constant arrays here instead, so changing the table in memory does not alter their
 * answers.
 */
#include "models.h"

#include <cstring>

#include "console/console.h"
#include "layout.h"
#include "state.h"

namespace hostgame {
namespace {

// One row of the list. The id is not stored, because it follows from the row's position: inserting
// or removing a row shifts the id of every later model.
struct ModelInfo {
  // At most 15 characters, so that the 16-byte field in the record still ends in a zero.
  const char* name;
  ModelKind kind;
  // Copied to the record as it is; the turn mass is derived from it.
  float mass;
};

// Models 170 to 280 in order.
constexpr ModelInfo kModels[kModelCount] = {
    {"PARLOUR", kCar, 1400},    {"STRIDER", kCar, 1300},     {"GALLOWAY", kCar, 1600},
    {"PEBBLE", kCar, 900},      {"MARROW", kCar, 1700},      {"TUNDRA", kCar, 2200},
    {"HOLLOWAY", kCar, 1500},   {"BRISKET", kCar, 2500},     {"SPARROW", kBike, 300},
    {"WHIPLASH", kBike, 350},   {"CARAVEL", kCar, 1800},     {"MOOSE", kCar, 3000},
    {"LANTERN", kCar, 1200},    {"QUILL", kCar, 1100},       {"SALTMARSH", kCar, 1900},
    {"SKIFF", kBoat, 800},      {"BRAMBLE", kCar, 1500},     {"COBALT", kCar, 1400},
    {"HARROW", kCar, 2600},     {"DUNMORE", kCar, 1600},     {"FLICKER", kBike, 250},
    {"RATTLER", kBike, 280},    {"BARTON", kCar, 1500},      {"MERIDIAN", kCar, 1450},
    {"OSPREY", kCar, 1350},     {"PILGRIM", kCar, 2100},     {"RAMPART", kCar, 4500},
    {"SEXTANT", kCar, 1250},    {"THISTLE", kCar, 1000},     {"VANGUARD", kCar, 1700},
    {"WAYFARER", kCar, 2300},   {"YARROW", kCar, 1300},      {"ZEPHYR", kBike, 200},
    {"ALDER", kCar, 1500},      {"BASALT", kCar, 3500},      {"CINDER", kBike, 320},
    {"DRIFTER", kCar, 1200},    {"EMBER", kCar, 1300},       {"FALCONET", kCar, 1150},
    {"GRANITE", kCar, 4000},    {"HERALD", kCar, 1600},      {"INGOT", kCar, 2000},
    {"JACKDAW", kBike, 340},    {"KESTREL", kCar, 1250},     {"LAGOON", kBoat, 1200},
    {"MARLIN", kBoat, 1500},    {"NIMBUS", kCar, 1400},      {"ORCHARD", kCar, 2400},
    {"PALISADE", kCar, 3800},   {"QUAYSIDE", kBoat, 2000},   {"REDWOOD", kCar, 1800},
    {"SORREL", kCar, 1300},     {"TAMARIND", kCar, 1350},    {"UMBER", kCar, 1550},
    {"VESPER", kCar, 1200},     {"WHARF", kBoat, 3000},      {"BEACON", kCar, 1600},
    {"AMBLER", kCar, 1400},     {"BUTTRESS", kCar, 5000},    {"CRICKET", kBike, 150},
    {"DARTER", kBike, 300},     {"EGRET", kBike, 330},       {"FINCH", kBike, 310},
    {"GADFLY", kBike, 120},     {"HAWTHORN", kCar, 1700},    {"IRONSIDE", kCar, 3200},
    {"JUNIPER", kCar, 1250},    {"KINGPOST", kCar, 2800},    {"LOWLANDER", kCar, 1900},
    {"MAGPIE", kCar, 1100},     {"NORTHGATE", kCar, 1650},   {"BINHAULER", kCar, 5500},
    {"OUTRIGGER", kBoat, 1800}, {"PARAGON", kCar, 1500},     {"QUARRY", kCar, 6000},
    {"RUSSET", kCar, 1450},     {"BULWARK", kCar, 9000},     {"SEAGULL", kAircraft, 2500},
    {"TERN", kAircraft, 3000},  {"UPLIFT", kAircraft, 4000}, {"VORTEX", kAircraft, 2200},
    {"WARDEN", kCar, 1700},     {"XENON", kBike, 360},       {"YEOMAN", kCar, 2000},
    {"ZODIAC", kCar, 1300},     {"ARBOR", kCar, 1400},       {"BLUEBELL", kCar, 1000},
    {"CUTTER", kBoat, 2200},    {"DINGHY", kBoat, 400},      {"ELMWOOD", kCar, 1600},
    {"FERNLEY", kCar, 1350},    {"GLADSTONE", kCar, 2100},   {"HAMPTON", kCar, 1750},
    {"IVORY", kCar, 1300},      {"JETTY", kBoat, 900},       {"KNAPSACK", kCar, 1100},
    {"LINDEN", kCar, 1500},     {"MALLOW", kCar, 1250},      {"NETTLE", kCar, 1200},
    {"OAKLEY", kCar, 1850},     {"PRIMROSE", kCar, 1150},    {"QUINCE", kCar, 1400},
    {"ROWAN", kCar, 1600},      {"SAFFRON", kCar, 1300},     {"TEASEL", kCar, 1450},
    {"UPLANDS", kCar, 2600},    {"VIOLET", kCar, 1200},      {"WILLOW", kTrailer, 3000},
    {"XYSTUS", kTrailer, 3500}, {"YEWDALE", kCar, 1700},     {"ZINNIA", kTrailer, 2500},
};

// A few strong colours; consecutive models get different ones.
constexpr uint32_t kPalette[] = {0x2030D0, 0xD06020, 0x20A0E0, 0xC030C0, 0xC02090, 0xE0E0E0,
                                 0x2080F0, 0x808080, 0x4040A0, 0x90D0F0, 0xF0F060};

}  // namespace

void WriteModelTable() {
  for (int i = 0; i < kModelCount; ++i) {
    uint32_t record = At(kModelInfoTable) + static_cast<uint32_t>(i * kModelRecordSize);
    const ModelInfo& m = kModels[i];
    for (uint32_t b = 0; b < kModelNameBytes; ++b) {
      // Bytes past the end of the name are written as zeros, which terminates it and clears what
      // an earlier layout left there. MOOSE fills bytes 0 to 4 and zeroes 5 to 15.
      sim::Poke8(record + b, b < std::strlen(m.name) ? static_cast<uint8_t>(m.name[b]) : 0);
    }
    // Row 0 becomes model 170 and row 10, CARAVEL, becomes 180.
    sim::Poke16(record + kModelId, static_cast<uint16_t>(kFirstModel + i));
    sim::Poke16(record + kModelKind, static_cast<uint16_t>(m.kind));
    sim::PokeFloat(record + kModelMass, m.mass);
    // A mass of 1400 gives a turn mass of 2100.
    sim::PokeFloat(record + kModelTurnMass, m.mass * 1.5f);
  }
}

// Returns 0 for an id outside the table, so callers must test the result before adding a field
// offset. With 28-byte records, model 172 lies 56 bytes past the table's start.
uint32_t ModelRecord(int model) {
  if (model < kFirstModel || model >= kFirstModel + kModelCount) return 0;
  return At(kModelInfoTable) + static_cast<uint32_t>((model - kFirstModel) * kModelRecordSize);
}

// Takes any id without a range check: the unsigned remainder stays within the palette even when
// the id is below the first model. With eleven colours, models 170 and 181 share the first one.
uint32_t ModelColour(int model) {
  return kPalette[static_cast<unsigned>(model - kFirstModel) % (sizeof kPalette / sizeof kPalette[0])];
}

// The range check must come before the array access, since the drawing code passes ids read
// straight from vehicle records. Ids outside the list count as not a bike.
bool IsBikeModel(int model) {
  if (model < kFirstModel || model >= kFirstModel + kModelCount) return false;
  return kModels[model - kFirstModel].kind == kBike;
}

}  // namespace hostgame
