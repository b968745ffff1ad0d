// Scenarios: text files of one command a line that drive the simulated
// console and the stand-in game headless ('#' starts a comment).
//
//   wait N                       run N frames
//   hold BUTTONS N               hold buttons (e.g. L1+UP) for N frames, then let go
//   press BUTTONS                hold for one frame, let go for one frame
//   stick X Y                    analog stick bytes 0..255 (128 128 at rest), kept until changed
//   game EVENT                   enter-vehicle, leave-vehicle, flip-vehicle,
//                                cutscene-start, cutscene-end, reset, marker X Y,
//                                pay DOLLARS (a reward on the player's money)
//   snapshot NAME.png            the displayed picture (480x272) into the output folder
//   peek8|peek16|peek32|peekfloat ADDRESS                print a value
//   poke8|poke16|poke32|pokefloat ADDRESS VALUE          set a value (an integer for
//                                poke8..32; any number, nan or inf for pokefloat)
//   expect peek8|peek16|peek32|peekfloat ADDRESS OP VALUE  OP: == != < <= > >=
//   screen [LINE]                print the overlay's text (all 30 lines, or one), each
//                                line with its colour word (red in the low byte)
//   expect screen LINE "TEXT"    a line of the overlay's text
//   expect screen LINE starts "TEXT"   the line begins with TEXT
//   memstick room BYTES|unlimited     the stick takes BYTES more bytes of files, then is full
//   memstick write-protect on|off     the stick can be read but not written
//   remember file PATH           keeps the stick file's bytes (or that there is none)
//   expect file PATH unchanged   the file is byte for byte as remembered
//
// ADDRESS is a number (0x08BB3B58), player, vehicle, mission or garage with
// an optional offset (player+0x4E4, the game's own objects wherever the
// boot's heap put them), or @ and a build-1 address
// that stands for its place in the running build (@0x08BB3B58).
// Integers compare as unsigned words; a negative literal compares the word
// as signed.
#pragma once

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace jxqsim {

enum class Op {
  Wait, Hold, Press, Stick, GameEvent, Snapshot, Peek, Poke, ExpectPeek, Screen, ExpectScreen,
  StickRoom, WriteProtect, RememberFile, ExpectFileUnchanged
};
enum class Width { U8, U16, U32, Float };
enum class Event { EnterVehicle, LeaveVehicle, FlipVehicle, CutSceneStart, CutSceneEnd, Reset, Marker, Pay };
enum class Compare { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual };

struct Address {
  enum Base { Absolute, Player, Vehicle, Mission, Garage, Build1 } base;
  uint32_t value;  // the number for Absolute and Build1
  int64_t offset;  // added to player, vehicle, mission or garage
  std::string text;  // as written, for printing
};

struct Value {
  bool isFloat;
  double real;
  int64_t integer;
  std::string text;
};

// The value as a float: beyond the float's range it is an infinity, since a
// plain conversion of such a double is undefined. NaN stays NaN.
inline float ValueAsFloat(const Value& v) {
  if (v.real > FLT_MAX) return INFINITY;
  if (v.real < -FLT_MAX) return -INFINITY;
  return static_cast<float>(v.real);
}

struct Command {
  int line = 0;
  Op op = Op::Wait;
  int frames = 0;
  uint32_t buttons = 0;
  uint8_t stickX = 128, stickY = 128;
  Event event = Event::EnterVehicle;
  float x = 0, y = 0;       // marker
  int32_t amount = 0;        // pay
  std::string name;          // snapshot file name, or the event's name
  Width width = Width::U32;
  Address address{};
  Value value{};
  Compare compare = Compare::Equal;
  int screenLine = -1;       // -1: the whole screen
  std::string text;          // expected screen text
  bool prefix = false;       // the screen line need only begin with text
  int64_t room = -1;         // memstick room: bytes, -1 unlimited
  bool on = false;           // memstick write-protect
  std::string path;          // remember file, expect file: an ms0:/ path
};

struct Scenario {
  std::string name;  // for messages
  std::vector<Command> commands;
};

// Parses the whole text first, so a typo is reported before anything runs.
// On failure `error` holds "NAME:LINE: what is wrong".
bool ParseScenario(const std::string& name, const std::string& text, Scenario* scenario, std::string* error);

}  // namespace jxqsim
