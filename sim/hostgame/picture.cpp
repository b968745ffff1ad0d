#include "picture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "cash.h"
#include "console/console.h"
#include "core/float_to_integer.h"
#include "draw.h"
#include "layout.h"
#include "models.h"
#include "motion.h"
#include "objects.h"
#include "player.h"
#include "startup.h"
#include "state.h"
#include "terrain.h"
#include "vec.h"
#include "vehicles.h"

namespace hostgame {
namespace {

constexpr uint32_t kGrassLight = 0x3C9040, kGrassDark = 0x348038, kRoadColour = 0x505050;
constexpr uint32_t kLineColour = 0x30C8E0, kSandColour = 0x80C8E0, kWaterColour = 0xA06020;
constexpr uint32_t kShadowColour = 0x202020, kHeadColour = 0x0060A0, kWindowColour = 0x402010;
constexpr uint32_t kUndersideColour = 0x505858;
constexpr uint32_t kObjectPalette[] = {0x2060C0, 0x40C0E0, 0xC08040, 0x3030E0, 0xE0E0E0, 0x80A0A0};
constexpr float kScreenCentreX = kScreenW / 2.0f, kScreenCentreY = kScreenH / 2.0f;

struct View {
  float cx, cy;  // world point at the screen's centre
  float ppm;     // pixels per metre
  int light;     // brightness level for Dim
  float sx(float x) const { return kScreenCentreX + (x - cx) * ppm; }
  float sy(float y) const { return kScreenCentreY - (y - cy) * ppm; }
};

View CurrentView() {
  uint32_t vehicle = sim::Peek32(At(kPlayerVehicleSlot));
  Vec3 at = ReadVec((vehicle != 0 ? vehicle : PlayerRecord()) + kPosition);
  float distance = sim::PeekFloat(At(kCameraDistance));
  if (!(distance >= 1.0f)) distance = 1.0f;
  if (distance > 200.0f) distance = 200.0f;
  return View{at.x, at.y, 40.0f / distance, ClockBrightness()};
}

// Per row and per column what the street grid and the shore say; a pixel
// combines its row and its column.
struct Strip {
  float inland;  // metres from the shore along this axis
  bool street, centreLine, dash;
};

Strip StripAt(float c, float islandLow, float islandHigh) {
  float offset = StreetOffset(c);
  return Strip{std::fmin(c - islandLow, islandHigh - c), offset < kStreetHalfWidth, offset < 0.25f,
               std::fmod(std::fabs(c), 6.0f) < 3.0f};
}

// What a column of the screen is, as far as the ground's colour goes: water,
// sand, or land with its street bits and its tile. A pixel's colour follows
// from its column's kind and its row's strip alone, since a pixel is water
// when its column or its row is off shore, sand when either is on the
// beach, and otherwise land coloured by both strips.
enum ColumnKind : uint8_t {
  kWaterColumn = 0,
  kSandColumn = 1,
  kLandColumns = 2,  // 2 + the four land bits below
};
constexpr uint8_t kStreetBit = 1, kCentreLineBit = 2, kDashBit = 4, kTileBit = 8;
constexpr int kColumnKinds = kLandColumns + 16;

uint8_t KindOf(const Strip& column, bool tile) {
  if (column.inland < 0.0f) return kWaterColumn;
  if (column.inland < kBeachWidth) return kSandColumn;
  return static_cast<uint8_t>(kLandColumns + (column.street ? kStreetBit : 0) + (column.centreLine ? kCentreLineBit : 0) +
                              (column.dash ? kDashBit : 0) + (tile ? kTileBit : 0));
}

struct GroundColours {
  uint32_t grassLight, grassDark, road, line, sand, water;
};

// The colour of each column kind on a row whose strip is on land.
void FillRowPalette(uint32_t (&palette)[kColumnKinds], const Strip& row, bool rowTile, const GroundColours& g) {
  palette[kWaterColumn] = g.water;
  palette[kSandColumn] = g.sand;
  for (int bits = 0; bits < 16; ++bits) {
    bool street = bits & kStreetBit, centreLine = bits & kCentreLineBit, dash = bits & kDashBit, tile = bits & kTileBit;
    uint32_t colour;
    if (street && row.street) colour = g.road;  // crossings carry no lines
    else if (street) colour = centreLine && row.dash ? g.line : g.road;
    else if (row.street) colour = row.centreLine && dash ? g.line : g.road;
    else colour = tile != rowTile ? g.grassLight : g.grassDark;
    palette[kLandColumns + bits] = colour;
  }
}

// Everything of a row's strip that its pixels depend on: rows that share it
// are the same row of pixels, and are copied.
int RowKey(const Strip& row, bool rowTile) {
  if (row.inland < 0.0f) return 0;
  if (row.inland < kBeachWidth) return 1;
  return 2 + (row.street ? kStreetBit : 0) + (row.centreLine ? kCentreLineBit : 0) + (row.dash ? kDashBit : 0) +
         (rowTile ? kTileBit : 0);
}

void DrawGround(Canvas c, const View& v) {
  static uint8_t columnKind[kScreenW];
  const GroundColours g = {Dim(kGrassLight, v.light), Dim(kGrassDark, v.light), Dim(kRoadColour, v.light),
                           Dim(kLineColour, v.light), Dim(kSandColour, v.light), Dim(kWaterColour, v.light)};
  for (int x = 0; x < kScreenW; ++x) {
    float wx = v.cx + (static_cast<float>(x) + 0.5f - kScreenCentreX) / v.ppm;
    columnKind[x] = KindOf(StripAt(wx, kIslandWest, kIslandEast), TruncateToInteger(std::floor(wx / 10.0f)) & 1);
  }
  int previousKey = -1;
  const uint32_t* previous = nullptr;
  for (int y = 0; y < kScreenH; ++y) {
    float wy = v.cy - (static_cast<float>(y) + 0.5f - kScreenCentreY) / v.ppm;
    Strip row = StripAt(wy, kIslandSouth, kIslandNorth);
    bool rowTile = TruncateToInteger(std::floor(wy / 10.0f)) & 1;
    uint32_t* out = c.pixels + y * kDisplayStride;
    const int key = RowKey(row, rowTile);
    if (key == previousKey) {
      std::memcpy(out, previous, kScreenW * sizeof *out);
      continue;
    }
    uint32_t palette[kColumnKinds];
    if (key == 0) {
      std::fill(palette, palette + kColumnKinds, g.water);
    } else if (key == 1) {
      std::fill(palette, palette + kColumnKinds, g.sand);
      palette[kWaterColumn] = g.water;
    } else {
      FillRowPalette(palette, row, rowTile, g);
    }
    for (int x = 0; x < kScreenW; ++x) out[x] = palette[columnKind[x]];
    previousKey = key;
    previous = out;
  }
}

void DrawObjectRecords(Canvas c, const View& v, uint32_t first, int count) {
  for (int i = 0; i < count; ++i) {
    uint32_t r = first + static_cast<uint32_t>(i) * kObjectRecordSize;
    uint16_t id = sim::Peek16(r + kObjectId);
    if (id == 0) continue;
    float half = 0.6f * v.ppm < 1.5f ? 1.5f : 0.6f * v.ppm;
    float x = v.sx(sim::PeekFloat(r + kPosition)), y = v.sy(sim::PeekFloat(r + kPosition + 4));
    float ax = sim::PeekFloat(r + kRight) * half, ay = -sim::PeekFloat(r + kRight + 4) * half;
    uint32_t colour = kObjectPalette[id % (sizeof kObjectPalette / sizeof kObjectPalette[0])];
    FillBox(c, x, y, ax, ay, -ay, ax, Dim(colour, v.light));
  }
}

// A screen half-axis of at least kMinimumHalfAxis pixels: an axis seen end-on
// (an object tipped over by 90 degrees) keeps a sliver across the other.
constexpr float kMinimumHalfAxis = 1.5f;

void KeepVisible(float& ax, float& ay, float otherX, float otherY) {
  float length = std::sqrt(ax * ax + ay * ay);
  if (length >= kMinimumHalfAxis) return;
  if (length > 0.0f) {
    ax *= kMinimumHalfAxis / length;
    ay *= kMinimumHalfAxis / length;
    return;
  }
  float other = std::sqrt(otherX * otherX + otherY * otherY);
  if (other > 0.0f) {
    ax = -otherY / other * kMinimumHalfAxis;
    ay = otherX / other * kMinimumHalfAxis;
  } else {
    ax = kMinimumHalfAxis;
    ay = 0.0f;
  }
}

// The objects of the per-frame list, as the scripts placed them: slabs two
// metres wide along the record's first rotation row and one metre deep along
// its second, seen from above, with their front quarter darker. So a turn
// about the vertical shows as the slab's heading, and a tilt about either
// level axis as the slab growing thinner.
void DrawPlacedObjects(Canvas c, const View& v) {
  constexpr float kHalfWidth = 1.0f, kHalfDepth = 0.5f;
  for (int i = 0; i < kPlacedObjectSlots; ++i) {
    uint32_t r = At(kPlacedObjects) + static_cast<uint32_t>(i) * kObjectRecordSize;
    uint16_t id = sim::Peek16(r + kObjectId);
    if (id == 0) continue;
    Vec3 across = ReadVec(r + kRight), along = ReadVec(r + kForward), at = ReadVec(r + kPosition);
    float ax = across.x * kHalfWidth * v.ppm, ay = -across.y * kHalfWidth * v.ppm;
    float bx = along.x * kHalfDepth * v.ppm, by = -along.y * kHalfDepth * v.ppm;
    KeepVisible(ax, ay, bx, by);
    KeepVisible(bx, by, ax, ay);
    uint32_t colour = kObjectPalette[id % (sizeof kObjectPalette / sizeof kObjectPalette[0])];
    float x = v.sx(at.x), y = v.sy(at.y);
    FillBox(c, x, y, ax, ay, bx, by, Dim(colour, v.light));
    FillBox(c, x + bx * 0.75f, y + by * 0.75f, ax, ay, bx * 0.25f, by * 0.25f, Dim(colour, v.light / 2));
  }
}

void DrawMarker(Canvas c, const View& v) {
  if (sim::Peek32(kMarkerX) == 0 || sim::Peek32(kMarkerY) == 0) return;
  // Off screen, the marker sits on the edge in its direction.
  float x = std::fmin(std::fmax(v.sx(sim::PeekFloat(kMarkerX)), 6.0f), kScreenW - 6.0f);
  float y = std::fmin(std::fmax(v.sy(sim::PeekFloat(kMarkerY)), 6.0f), kScreenH - 6.0f);
  FillBox(c, x, y, 4.0f, 4.0f, -4.0f, 4.0f, kMarkerColour);
}

// Steam, smoke, heavy smoke, fire: what a damaged engine gives off.
uint32_t DamageColour(float health) {
  if (health < kBurnHealth) return kFireColour;
  if (health < 325.0f) return 0x404040;
  if (health < 390.0f) return 0x909090;
  if (health < 450.0f) return 0xE8E8E8;
  return 0;
}

void DrawVehicle(Canvas c, const View& v, uint32_t r, bool ridden) {
  int model = static_cast<int16_t>(sim::Peek16(r + kVehicleModel));
  bool bike = IsBikeModel(model);
  bool wreck = static_cast<int32_t>(sim::Peek32(r + kVehicleState)) == kVehicleWreck;
  Vec3 at = ReadVec(r + kPosition), forward = ReadVec(r + kForward);
  float height = at.z - kGroundHeight - VehicleRestHeight(r);
  float halfLength = (bike ? 1.1f : 2.2f) * v.ppm, halfWidth = (bike ? 0.35f : 1.0f) * v.ppm;
  Vec3 dir = Normalised(Vec3{forward.x, forward.y, 0});
  if (Length(dir) == 0.0f) dir = Vec3{0, 1, 0};
  float ax = dir.x * halfLength, ay = -dir.y * halfLength;            // screen forward
  float bx = -ay / halfLength * halfWidth, by = ax / halfLength * halfWidth;  // screen sideways
  float x = v.sx(at.x), y = v.sy(at.y);
  float shadow = (0.3f + (height > 0.0f ? height : 0.0f)) * v.ppm * 0.5f;
  FillBox(c, x + shadow, y + shadow, ax, ay, bx, by, Dim(kShadowColour, v.light));
  bool upsideDown = sim::PeekFloat(r + kUp + 8) < -0.9f;
  uint32_t body = wreck ? kWreckColour : (upsideDown ? kUndersideColour : ModelColour(model));
  FillBox(c, x, y, ax, ay, bx, by, Dim(body, v.light));
  if (!wreck && !upsideDown && !bike) {  // the windscreen, so the heading shows
    FillBox(c, x + ax * 0.35f, y + ay * 0.35f, ax * 0.12f, ay * 0.12f, bx * 0.85f, by * 0.85f, Dim(kWindowColour, v.light));
  }
  if (ridden) FillDisc(c, x + ax * 0.15f - bx * 0.4f, y + ay * 0.15f - by * 0.4f, std::fmax(0.45f * v.ppm, 2.5f), Dim(kPlayerColour, v.light));
  uint32_t smoke = wreck ? 0 : DamageColour(sim::PeekFloat(r + kVehicleHealth));
  if (smoke != 0) {
    float flicker = static_cast<float>(Game.framesSinceBoot % 8) / 8.0f;
    FillDisc(c, x + ax * (0.8f + flicker * 0.5f), y + ay * (0.8f + flicker * 0.5f), 0.7f * v.ppm, smoke);
    if (smoke == kFireColour) FillDisc(c, x + ax * 0.8f, y + ay * 0.8f, 0.35f * v.ppm, 0x00E0FF);
  }
}

void DrawPlayerOnFoot(Canvas c, const View& v) {
  uint32_t p = PlayerRecord();
  Vec3 at = ReadVec(p + kPosition), forward = ReadVec(p + kForward);
  float x = v.sx(at.x), y = v.sy(at.y);
  float height = at.z - kGroundHeight - kPlayerHeight;
  float radius = std::fmax(0.6f * v.ppm, 3.0f);
  float shadow = (0.2f + (height > 0.0f ? height : 0.0f)) * v.ppm * 0.5f;
  FillDisc(c, x + shadow, y + shadow, radius, Dim(kShadowColour, v.light));
  FillDisc(c, x, y, radius, Dim(kPlayerColour, v.light));
  FillDisc(c, x + forward.x * radius * 0.6f, y - forward.y * radius * 0.6f, radius * 0.4f, Dim(kHeadColour, v.light));
  if (Game.muzzleFlashFrames > 0) FillDisc(c, x + forward.x * radius * 1.8f, y - forward.y * radius * 1.8f, radius * 0.5f, 0x40F0FF);
}

void DrawPickups(Canvas c, const View& v) {
  float half = std::fmax(0.4f * v.ppm, 2.0f);
  for (int pickup = 0; pickup < kCashPickups; ++pickup) {
    if (!PickupLying(pickup)) continue;
    Vec3 at = PickupPosition(pickup);
    FillBox(c, v.sx(at.x), v.sy(at.y), half, 0.0f, 0.0f, half, Dim(kPickupColour, v.light));
  }
}

void DrawWorld(Canvas c) {
  View v = CurrentView();
  DrawGround(c, v);
  DrawObjectRecords(c, v, kWorldObjectPool, kWorldObjectSlots);
  DrawPlacedObjects(c, v);
  DrawMarker(c, v);
  DrawPickups(c, v);
  int ridden = PlayerVehicleSlot();
  for (int slot = 0; slot < kVehicleSlots; ++slot) {
    uint32_t r = VehicleRecord(slot);
    if (static_cast<int32_t>(sim::Peek32(r + kVehicleState)) != kVehicleFree) DrawVehicle(c, v, r, slot == ridden);
  }
  if (ridden < 0) DrawPlayerOnFoot(c, v);
}

void DrawBar(Canvas c, int y, float value, float full, uint32_t colour) {
  constexpr int kLeft = 398, kRight = 470;
  FillRect(c, kLeft - 1, y - 1, kRight + 1, y + 5, 0x000000);
  float share = full > 0.0f ? value / full : 0.0f;
  share = share > 0.0f ? (share > 1.0f ? 1.0f : share) : 0.0f;  // NaN shows an empty bar
  FillRect(c, kLeft, y, kLeft + TruncateToInteger(share * (kRight - kLeft)), y + 4, colour);
}

// A number with its right end at x (digits only; the money's sign is not shown).
void DrawRightNumber(Canvas c, int right, int y, int32_t value, uint32_t colour) {
  char text[12];
  std::snprintf(text, sizeof text, "%lld", static_cast<long long>(value < 0 ? -static_cast<int64_t>(value) : value));
  int x = right + 1 - 8 * static_cast<int>(std::strlen(text));
  DrawDigits(c, x + 1, y + 1, text, 2, 0x000000);
  DrawDigits(c, x, y, text, 2, colour);
}

// Clock, health, armour, wanted stars, money and ammunition in the top right corner; the game
// hides them while the display-state bytes say a capture is running.
void DrawHud(Canvas c) {
  if (sim::Peek8(At(kDisplayStateA)) == 0 && sim::Peek8(At(kDisplayStateB)) == 2) return;
  char clock[8];
  std::snprintf(clock, sizeof clock, "%02u:%02u", sim::Peek8(At(kClockHour)) % 100u, sim::Peek8(At(kClockMinute)) % 100u);
  DrawDigits(c, 431, 9, clock, 2, 0x000000);
  DrawDigits(c, 430, 8, clock, 2, 0xFFFFFF);
  uint32_t p = PlayerRecord();
  DrawBar(c, 24, sim::PeekFloat(p + kPlayerHealth), sim::Peek8(At(kMaxHealth)), 0x2020E0);
  float armour = sim::PeekFloat(p + kPlayerArmour);
  if (armour > 0.0f) DrawBar(c, 31, armour, sim::Peek8(At(kMaxArmour)), 0xE08020);
  int32_t wanted = static_cast<int32_t>(sim::Peek32(At(kWantedLevel)));
  for (int star = 0; star < 6; ++star) {
    int x = 464 - star * 12;
    FillRect(c, x, 40, x + 8, 48, 0x000000);
    if (6 - star <= wanted) FillRect(c, x + 1, 41, x + 7, 47, 0x00D0FF);
  }
  // Left of the clock and of the bars, where the overlay's rows do not reach.
  DrawRightNumber(c, 416, 8, static_cast<int32_t>(sim::Peek32(At(kMoney))), 0x40E040);
  DrawRightNumber(c, 388, 24, static_cast<int32_t>(sim::Peek32(p + kPlayerAmmo)), 0xE0E0E0);
}

}  // namespace

int ClockBrightness() {
  int minutes = sim::Peek8(At(kClockHour)) * 60 + sim::Peek8(At(kClockMinute));
  constexpr int kNight = 90, kDay = 256;
  if (minutes < 6 * 60 || minutes >= 20 * 60) return kNight;
  if (minutes >= 8 * 60 && minutes < 18 * 60) return kDay;
  int into = minutes < 12 * 60 ? minutes - 6 * 60 : 20 * 60 - minutes;  // 0..120 minutes of twilight
  return kNight + (kDay - kNight) * into / 120;
}

void DrawGamePicture() {
  Canvas c = CanvasAt(kGameDisplayBuffer);
  if (c.pixels == nullptr) return;
  DrawWorld(c);
  DrawHud(c);
}

void DrawCutScene() {
  Canvas c = CanvasAt(kOtherDisplayBuffer);
  if (c.pixels == nullptr) return;
  DrawWorld(c);
  FillRect(c, 0, 0, kScreenW, 34, 0x000000);
  FillRect(c, 0, kScreenH - 34, kScreenW, kScreenH, 0x000000);
}

void DrawLoadingScreen() {
  Canvas c = CanvasAt(kOtherDisplayBuffer);
  if (c.pixels == nullptr) return;
  FillRect(c, 0, 0, kScreenW, kScreenH, 0x301008);
  int done = static_cast<int>(200 * (Game.framesSinceBoot < kPlayerAppearsFrame ? Game.framesSinceBoot : kPlayerAppearsFrame) /
                              kPlayerAppearsFrame);
  FillRect(c, 139, 199, 341, 209, 0x000000);
  FillRect(c, 140, 200, 140 + done, 208, 0xF0F0F0);
}

}  // namespace hostgame
