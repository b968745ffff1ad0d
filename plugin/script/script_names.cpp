/*
 * Resolves a built-in name to its value with one switch over the hash of the operand's text.
 * Constants come from the case itself, while object addresses and pad state are read from GameRefs
 * and Pad at the moment of the call, so the same name can give another value later. Integer cases
 * meet at the end of the function, where the value is wrapped; float cases return on their own.
 */
#include "script/script_names.h"

#include <cstdint>

#include "core/pad.h"
#include "game/game_refs.h"
#include "script/script_run.h"
#include "script/script_text.h"

namespace {

// Only constants known at compile time can be case labels, so two built-in
// names whose keys collide would not compile.
constexpr uint32_t Key(const char* name) { return NameHash(name); }

}  // namespace

bool ReadBuiltinName(const char* start, const char* end, ScriptValue& result) {
  int32_t integer = 0;
  // The hash alone decides, so a script name whose hash equals one of these keys is taken for the
  // built-in. Upper and lower case spellings need a label each, and "True" has none.
  switch (NameHash(start, end)) {
    case Key("pplayer"): integer = static_cast<int32_t>(GameRefs.PlayerObject); break;
    case Key("pcar"):
      integer = static_cast<int32_t>(GameRefs.PlayerCar);
      // The flag is only raised here, never lowered, so a later pcar that finds a car does not
      // undo it.
      if (GameRefs.PlayerCar == 0) ScriptRun.vehicleMissing = true;
      break;
    case Key("pobj"): integer = static_cast<int32_t>(GameRefs.MovingObject); break;
    case Key("true"):
    case Key("TRUE"): integer = 1; break;
    case Key("false"):
    case Key("FALSE"):
    case Key("NULL"):
    case Key("null"): integer = 0; break;
    case Key("PI"):
    case Key("pi"): result = FloatValue(3.1415927f); return true;
    // Each button is a single bit, so names can be combined: CTRL_CROSS | CTRL_SQUARE is 0xC000.
    case Key("CTRL_SELECT"): integer = 0x1; break;
    case Key("CTRL_START"): integer = 0x8; break;
    case Key("CTRL_UP"): integer = 0x10; break;
    case Key("CTRL_RIGHT"): integer = 0x20; break;
    case Key("CTRL_DOWN"): integer = 0x40; break;
    case Key("CTRL_LEFT"): integer = 0x80; break;
    case Key("CTRL_LTRIGGER"): integer = 0x100; break;
    case Key("CTRL_RTRIGGER"): integer = 0x200; break;
    case Key("CTRL_TRIANGLE"): integer = 0x1000; break;
    case Key("CTRL_CIRCLE"): integer = 0x2000; break;
    case Key("CTRL_CROSS"): integer = 0x4000; break;
    case Key("CTRL_SQUARE"): integer = 0x8000; break;
    case Key("CTRL_HOME"): integer = 0x10000; break;
    case Key("CTRL_HOLD"): integer = 0x20000; break;
    case Key("CTRL_WLAN_UP"): integer = 0x40000; break;
    case Key("CTRL_REMOTE"): integer = 0x80000; break;
    case Key("CTRL_VOLUP"): integer = 0x100000; break;
    case Key("CTRL_VOLDOWN"): integer = 0x200000; break;
    case Key("CTRL_SCREEN"): integer = 0x400000; break;
    case Key("CTRL_NOTE"): integer = 0x800000; break;
    case Key("CTRL_DISC"): integer = 0x1000000; break;
    case Key("CTRL_MS"): integer = 0x2000000; break;
    case Key("buttons"): integer = Pad.held; break;
    case Key("pressed"): integer = Pad.pressed; break;
    case Key("repeat"):
    case Key("slowrepeat"): integer = Pad.slowRepeat; break;
    case Key("mediumrepeat"): integer = Pad.mediumRepeat; break;
    case Key("fastrepeat"): integer = Pad.fastRepeat; break;
    case Key("analogx"): result = FloatValue(Pad.analogXFraction); return true;
    case Key("analogy"): result = FloatValue(Pad.analogYFraction); return true;
    // Leaves before result is written, so the caller's value survives when the name is not built
    // in.
    default: return false;
  }
  result = IntegerValue(integer);
  return true;
}
