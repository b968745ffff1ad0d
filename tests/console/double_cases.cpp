#include "double_cases.h"

#include <cstring>

#include "core/console_memory.h"
#include "core/font.h"
#include "core/kernel.h"
#include "core/loop_state.h"
#include "core/format.h"
#include "core/menu.h"
#include "core/overlay.h"
#include "core/pad.h"
#include "game/angles.h"
#include "game/builtin_rows.h"
#include "game/cheat_state.h"
#include "game/construction_mode.h"
#include "game/game_objects.h"
#include "game/game_refs.h"
#include "game/game_vector.h"
#include "game/physics_step.h"
#include "script/object_placement.h"
#include "script/script_error.h"
#include "script/script_expression.h"
#include "script/script_run.h"
#include "script/user_cheats.h"

namespace {

// ---- Writing results ---------------------------------------------------------

struct Line {
  char text[400];
  int length;
};
int LinesWritten = 0;

void Put(Line& line, const char* text) {
  while (*text != 0 && line.length < static_cast<int>(sizeof line.text) - 1) line.text[line.length++] = *text++;
  line.text[line.length] = 0;
}
void PutHex(Line& line, uint32_t value) {
  char text[kHexTextSize];
  FormatHex(text, value, 8);
  Put(line, text);
}
void PutInt(Line& line, int32_t value) {
  char text[kIntTextSize];
  FormatInt(text, value);
  Put(line, text);
}
// Every NaN is written alike: its sign and payload are the processor's own
// (the console's MIPS keeps the older quiet-NaN encoding, x86 the newer),
// and the plug-in shows every NaN as "NaN".
void PutFloat(Line& line, float value) {
  if (value != value) return Put(line, " NaN");
  uint32_t bits;
  std::memcpy(&bits, &value, 4);
  Put(line, " ");
  PutHex(line, bits);
}
void PutDouble(Line& line, double value) {
  if (value != value) return Put(line, " NaN");
  uint32_t words[2];
  std::memcpy(words, &value, 8);
  Put(line, " ");
  PutHex(line, words[1]);
  PutHex(line, words[0]);
}
void PutFloatsAt(Line& line, uint32_t address, int count) {
  for (int i = 0; i < count; ++i) PutFloat(line, ReadFloat(address + 4 * static_cast<uint32_t>(i)));
}
// A text as one token of the line: line feeds shown as '|'.
void PutText(Line& line, const char* text) {
  Put(line, " \"");
  char one[2] = {0, 0};
  for (; *text != 0; ++text) {
    one[0] = *text == '\n' ? '|' : *text;
    Put(line, one);
  }
  Put(line, "\"");
}
void Start(Line& line, const char* group) {
  line.length = 0;
  Put(line, group);
}
void Finish(Line& line) {
  WriteCaseLine(line.text);
  ++LinesWritten;
}

// ---- Inputs --------------------------------------------------------------------

// xorshift32: the same sequence on every target.
uint32_t RandomState = 0x2545F491u;
uint32_t Next() {
  RandomState ^= RandomState << 13;
  RandomState ^= RandomState >> 17;
  RandomState ^= RandomState << 5;
  return RandomState;
}
float FloatOfBits(uint32_t bits) {
  float f;
  std::memcpy(&f, &bits, 4);
  return f;
}
uint32_t BitsOfFloat(float f) {
  uint32_t bits;
  std::memcpy(&bits, &f, 4);
  return bits;
}
double DoubleOfBits(uint32_t high, uint32_t low) {
  const uint32_t words[2] = {low, high};
  double d;
  std::memcpy(&d, words, 8);
  return d;
}
// A float between -range and range in steps of 1/256 of it.
float Between(float range) { return range * static_cast<float>(static_cast<int32_t>(Next() % 513) - 256) / 256.0f; }
// A float of any magnitude from 2^-40 to 2^40, either sign.
float AnyMagnitude() {
  const uint32_t exponent = 87 + Next() % 80;
  return FloatOfBits((Next() & 0x807FFFFFu) | exponent << 23);
}

// The floats where the formatters, the angle lookups and the literals change
// their behaviour, written as the plug-in's texts describe them, and their
// neighbours one and two steps away.
constexpr float kFloatBoundaries[] = {
    0.0f, -0.0f, 1.999f, -1.5f, 3.0e9f, 2147483520.0f, -2147483520.0f, 2147483648.0f, -2147483648.0f,
    -0.000001f, -0.001f, -0.004f, -0.005f, 0.005f, 0.0049999f, 0.995f, 9.995f, 99.995f, 0.05f, 0.95f,
    0.049999f, 1.0f, -1.0f, 0.5f, -0.5f, 359.5f, 360.0f, -360.0f, 89.5f, 90.0f, 180.0f, 270.5f, 1.0e9f,
    -1.0e9f, 16777216.0f, 16777217.0f, 8388607.5f, 123456.78f, -99999.99f, 1.0e-30f, -1.0e-30f,
};
constexpr uint32_t kFloatSpecials[] = {
    0x7F800000u, 0xFF800000u, 0x7FC00000u, 0x7FBFFFFFu, 0xFFC00000u, 0x00000001u, 0x807FFFFFu,
    0x00800000u, 0x7F7FFFFFu, 0xFF7FFFFFu, 0x3F7FFFFFu, 0xBF800001u,
};

template <typename Case>
void ForBoundaryFloats(Case run) {
  for (float value : kFloatBoundaries) {
    const uint32_t bits = BitsOfFloat(value);
    constexpr uint32_t kSteps[] = {0u, 1u, 2u, 0xFFFFFFFFu, 0xFFFFFFFEu};
    for (uint32_t step : kSteps) run(FloatOfBits(bits + step));
  }
  for (uint32_t bits : kFloatSpecials) run(FloatOfBits(bits));
}

// Boundary floats, then random ones: any bit pattern, any magnitude, and
// values in hundredths (which the two-decimal form rounds), 3000 in all.
template <typename Case>
void ForTableFloats(Case run) {
  ForBoundaryFloats(run);
  for (int i = 0; i < 3000; ++i) {
    switch (i % 3) {
      case 0: run(FloatOfBits(Next())); break;
      case 1: run(AnyMagnitude()); break;
      default: run(static_cast<float>(static_cast<int32_t>(Next() % 2000001) - 1000000) / 100.0f); break;
    }
  }
}

// ---- The soft double-precision helpers themselves ---------------------------

constexpr uint32_t kDoubleSpecials[][2] = {
    {0x00000000u, 0}, {0x80000000u, 0}, {0x3FF00000u, 0}, {0xBFF00000u, 0}, {0x3FE00000u, 0},
    {0x7FF00000u, 0}, {0xFFF00000u, 0}, {0x7FF80000u, 0}, {0x7FF7FFFFu, 0xFFFFFFFFu},
    {0x7FEFFFFFu, 0xFFFFFFFFu}, {0x00100000u, 0}, {0x00000000u, 1}, {0x000FFFFFu, 0xFFFFFFFFu},
    {0x41E00000u, 0}, {0xC1E00000u, 0}, {0x41F00000u, 0}, {0x41DFFFFFu, 0xFFE00000u},
    {0x41EFFFFFu, 0xFFF00000u}, {0x3FB99999u, 0x9999999Au}, {0x3FD55555u, 0x55555555u},
    {0xC1E00000u, 0x00100000u}, {0x36A00000u, 0}, {0x47EFFFFFu, 0xE0000000u}, {0x47EFFFFFu, 0xF0000000u},
};
constexpr int kDoubleSpecialCount = sizeof kDoubleSpecials / sizeof kDoubleSpecials[0];

// Each draw in its own statement: the order in which a call's arguments or
// an operator's operands are evaluated is the compiler's, and differs
// between the two targets.
double RandomDouble() {
  const uint32_t kind = Next() % 4;
  const uint32_t high = Next();
  const uint32_t low = Next();
  switch (kind) {
    case 0: return DoubleOfBits(high, low);
    // Near 1: sums and products that round, without overflow.
    case 1: return DoubleOfBits((high & 0x800FFFFFu) | (1023 - 40 + low % 80) << 20, Next());
    case 2: return static_cast<double>(static_cast<int32_t>(high) >> (low % 32));
    default: {
      const uint32_t* special = kDoubleSpecials[high % kDoubleSpecialCount];
      return DoubleOfBits(special[0], special[1]);
    }
  }
}

// Every helper the console build links: the four operations, the seven
// comparisons, both conversions to and from float, and to and from both
// 32-bit integers (only where the integer can hold the value: elsewhere the
// conversion is undefined, and the plug-in never makes one).
void DoubleHelperCases() {
  for (int i = 0; i < 2000; ++i) {
    const double a = RandomDouble();
    const double b = RandomDouble();
    const uint32_t word = Next();
    Line line;
    Start(line, "double");
    PutDouble(line, a);
    PutDouble(line, b);
    Put(line, " =>");
    PutDouble(line, a + b);
    PutDouble(line, a - b);
    PutDouble(line, a * b);
    PutDouble(line, a / b);
    const char flags[] = {a < b ? '1' : '0', a <= b ? '1' : '0', a > b ? '1' : '0', a >= b ? '1' : '0',
                          a == b ? '1' : '0', a != b ? '1' : '0', __builtin_isunordered(a, b) ? '1' : '0', 0};
    Put(line, " ");
    Put(line, flags);
    PutFloat(line, static_cast<float>(a));
    PutDouble(line, static_cast<double>(FloatOfBits(word)));
    PutDouble(line, static_cast<double>(static_cast<int32_t>(word)));
    PutDouble(line, static_cast<double>(word));
    Put(line, " ");
    if (a > -2147483649.0 && a < 2147483648.0) {
      PutInt(line, static_cast<int32_t>(a));
    } else {
      Put(line, "-");
    }
    Put(line, " ");
    if (a > -1.0 && a < 4294967296.0) {
      PutHex(line, static_cast<uint32_t>(a));
    } else {
      Put(line, "-");
    }
    Finish(line);
  }
}

// __builtin_clz is __clzsi2 on the console (MIPS II has no instruction).
void CountLeadingZeroCases() {
  for (int k = 0; k < 32; ++k) {
    const uint32_t top = 1u << k;
    const uint32_t values[] = {top, top | (Next() & (top - 1)), top | (top - 1)};
    for (uint32_t value : values) {
      Line line;
      Start(line, "clz ");
      PutHex(line, value);
      Put(line, " => ");
      PutInt(line, __builtin_clz(value));
      Finish(line);
    }
  }
}

// ---- The formatter and the printed numbers -----------------------------------

// The pixels of the overlay's first text line, as one 32-bit FNV-1a hash.
uint32_t FirstLineHash() {
  uint32_t hash = 2166136261u;
  for (int y = 0; y < 9; ++y) {
    const uint32_t row = kOverlayBase + static_cast<uint32_t>(y * kDisplayRowBytes);
    for (int x = 0; x < 480; ++x) {
      hash = (hash ^ Read32(row + 4 * static_cast<uint32_t>(x))) * 16777619u;
    }
  }
  return hash;
}

// One printing routine at the start of the first line, on a line cleared
// by spaces first (fill is on).
uint32_t PrintedHash(int (*print)(float), float value) {
  SetCursorCell(0, 0);
  Print("                ");
  SetCursorCell(0, 0);
  print(value);
  return FirstLineHash();
}

void FormatCases() {
  int count = 0;
  ForTableFloats([&count](float value) {
    char text[kFloatTextSize];
    Line line;
    Start(line, "format");
    PutFloat(line, value);
    Put(line, " =>");
    FormatFloat2(text, value);
    PutText(line, text);
    const int length = FormatFloat1(text, value);
    PutText(line, text);
    Put(line, " ");
    PutInt(line, length);
    // The printed forms of every tenth value: each hash reads a whole line
    // of pixels.
    if (count++ % 10 == 0) {
      Put(line, " ");
      PutHex(line, PrintedHash(PrintFloat2, value));
      Put(line, " ");
      PutHex(line, PrintedHash(PrintFloat1, value));
    }
    Finish(line);
  });
}

// ---- Literals, the evaluator, the maths functions ----------------------------

// CheatText's block: expressions and scripts are evaluated where cheats are.
char CheatBlock[kCheatTextBlockSize];

void PutScriptResult(Line& line, bool ok, const ScriptValue& result) {
  if (!ok) {
    Put(line, " error");
    PutText(line, ScriptErrorText);
  } else if (result.isFloat) {
    Put(line, " float");
    PutFloat(line, result.real);
  } else {
    Put(line, " int ");
    PutHex(line, static_cast<uint32_t>(result.integer));
  }
}

void EvaluateCase(const char* group, const char* text) {
  const size_t length = strlen(text);
  std::memcpy(CheatBlock, text, length + 1);
  ScriptRun.steps = 0;
  ScriptRun.depth = 0;
  ScriptValue result = IntegerValue(0);
  const bool ok = EvaluateExpression(CheatBlock, CheatBlock + length, result);
  Line line;
  Start(line, group);
  PutText(line, text);
  Put(line, " =>");
  PutScriptResult(line, ok, result);
  Finish(line);
}

void AppendDigits(char*& out, int count) {
  for (int i = 0; i < count; ++i) *out++ = static_cast<char>('0' + Next() % 10);
}

constexpr const char* kLiteralBoundaries[] = {
    "5.", ".5", "0.1", "3.1415927", "16777216.0", "16777217.0", "16777218.5", "0.3", "99999999999.0",
    "340282356779733661637539395458142568448.0", "3402823567797336616375393954581425684480.0",
    "0.000000000000000000000000000000000000011754943", "0.0000000000000000000000000000000000000000000014",
    "123456789012345678901234567890.5", "-0.0", "+2.5", "-.5", "00012.500", "1..2", ".", "-.", "+.",
    "0x7FFFFFFF", "0xFFFFFFFF", "4294967295", "4294967296", "0b101", "0x08801234", "-2147483648",
    "2147483648", "0.00000001", "1.00000001", "7.0000005", "0.99999999", "1e5",
};

// Float literals are built digit by digit in double precision: random digit
// runs, with and without a sign, leading zeros and digits after the point.
void LiteralCases() {
  for (const char* text : kLiteralBoundaries) EvaluateCase("literal", text);
  for (int i = 0; i < 2000; ++i) {
    char text[40];
    char* out = text;
    const uint32_t sign = Next() % 4;
    if (sign == 1) *out++ = '-';
    if (sign == 2) *out++ = '+';
    if (Next() % 4 == 0) *out++ = '0';
    AppendDigits(out, static_cast<int>(Next() % 13));
    *out++ = '.';
    AppendDigits(out, 1 + static_cast<int>(Next() % 12));
    *out = 0;
    EvaluateCase("literal", text);
  }
}

// A random operand: a float or integer literal, or a maths function of one.
void AppendOperand(char*& out, int depth) {
  static constexpr const char* kFunctions[] = {"sqrt(", "sin(", "cos(", "tan(", "fabs(", "int(", "abs(", "sgn("};
  const uint32_t kind = Next() % (depth > 0 ? 3 : 5);
  if (kind >= 3) {
    const char* name = kFunctions[Next() % (sizeof kFunctions / sizeof kFunctions[0])];
    out = CopyString(out, name);
    AppendOperand(out, depth + 1);
    *out++ = ')';
    return;
  }
  if (Next() % 4 == 0) *out++ = '-';
  AppendDigits(out, 1 + static_cast<int>(Next() % 6));
  if (kind != 0) {
    *out++ = '.';
    AppendDigits(out, 1 + static_cast<int>(Next() % 6));
  }
}

constexpr const char* kExpressionExamples[] = {
    "1 + 2 * 3", "(1 + 2) * 3", "10 - 4 - 3", "100 / 10 / 5", "-7 / 2", "-7 % 2", "-8 >> 1", "1 << 33",
    "1.5 * 3", "10 / 3.0", "1 / 3.0 * 3", "0.1 + 0.2", "7 % 2.0", "1.0 | 2", "pi * 2", "1.0 / 0",
    "-1.0 / 0", "0.0 / 0", "sqrt(2)", "sqrt(0)", "sin(30)", "cos(89.5)", "tan(45)", "tan(90)", "int(-2.7)",
    "int(3000000000.0)", "16777217 * 1.0", "2147483647 + 0.5", "max(1, 2.5, -3)", "min(0.1, 0.2)",
};

void ExpressionCases() {
  static constexpr const char* kOperators[] = {" + ", " - ", " * ", " / ", " < ", " > ", " <= ", " >= ",
                                               " == ", " != ", " && ", " || "};
  for (const char* text : kExpressionExamples) EvaluateCase("expression", text);
  for (int i = 0; i < 2000; ++i) {
    char text[200];
    char* out = text;
    const int operands = 1 + static_cast<int>(Next() % 3);
    for (int k = 0; k < operands; ++k) {
      if (k > 0) out = CopyString(out, kOperators[Next() % (sizeof kOperators / sizeof kOperators[0])]);
      AppendOperand(out, 0);
    }
    *out = 0;
    EvaluateCase("expression", text);
  }
}

// The angle lookups round through double precision; the square root is the
// table's partner.
void AngleCases() {
  ForTableFloats([](float degrees) {
    Line line;
    Start(line, "angle");
    PutFloat(line, degrees);
    Put(line, " =>");
    PutFloat(line, SinDeg(degrees));
    PutFloat(line, CosDeg(degrees));
    PutFloat(line, TanDeg(degrees));
    PutFloat(line, FastSqrt(degrees));
    PutFloat(line, AsinFront(degrees / 1000.0f));
    PutFloat(line, AsinBack(degrees / 1000.0f));
    Finish(line);
  });
}

// ---- Object placement -------------------------------------------------------

constexpr uint32_t kPlacedRecord = 0x09B00000;  // inside script memory

// "moveto(...); object(...);" run as a cheat, at a random place in the
// text, since the call site moves the object by a tiny step.
void PlacementCases() {
  for (int i = 0; i < 400; ++i) {
    char* out = CheatBlock;
    const int site = static_cast<int>(Next() % 3000);
    std::memset(out, ' ', static_cast<size_t>(site));
    out += site;
    char* const script = out;
    out = CopyString(out, "moveto(");
    for (int k = 0; k < 3; ++k) {
      if (k > 0) out = CopyString(out, ", ");
      AppendOperand(out, 1);
    }
    out = CopyString(out, "); object(");
    FormatInt(out, static_cast<int32_t>(Next() % 0x7F00));
    out += strlen(out);
    for (int k = 0; k < 3; ++k) {
      out = CopyString(out, ", ");
      AppendOperand(out, 1);
    }
    out = CopyString(out, ");");
    char shown[200];
    CopyString(shown, script);
    for (uint32_t word = 0; word < kObjectRecordWords; ++word) Write32(kPlacedRecord + 4 * word, 0);
    ObjectCursor = kPlacedRecord;
    ScriptRun.steps = 0;
    ScriptRun.depth = 0;
    const bool ok = RunScript(script, 0);
    Line line;
    Start(line, "placement ");
    PutInt(line, site);
    PutText(line, shown);
    Put(line, " =>");
    if (!ok) {
      PutScriptResult(line, false, IntegerValue(0));
    } else {
      for (uint32_t row = 0; row < 3; ++row) PutFloatsAt(line, kPlacedRecord + 16 * row, 3);
      PutFloatsAt(line, kPlacedRecord + kObjectPositionOffset, 3);
      Put(line, " ");
      PutHex(line, Read32(kPlacedRecord + kObjectIdOffset - 2));
      PutHex(line, Read32(kPlacedRecord + kObjectIdCopyOffset));
    }
    Finish(line);
    std::memset(CheatBlock, 0, static_cast<size_t>(out - CheatBlock) + 1);
  }
}

// ---- The physics step and construction mode ---------------------------------

constexpr uint32_t kPlayer = 0x09AB0000;
constexpr uint32_t kCar = 0x09AC0000;
constexpr int16_t kModels[] = {178, 179, 190, 200, 205, 210};
constexpr int32_t kButtonChoices[] = {
    0, PSP_CTRL_CROSS, PSP_CTRL_SQUARE, PSP_CTRL_CROSS | PSP_CTRL_SQUARE, PSP_CTRL_UP, PSP_CTRL_TRIANGLE,
    PSP_CTRL_UP | PSP_CTRL_CROSS, PSP_CTRL_LEFT, PSP_CTRL_RIGHT | PSP_CTRL_CROSS, PSP_CTRL_DOWN,
    PSP_CTRL_LTRIGGER | PSP_CTRL_RIGHT, PSP_CTRL_RTRIGGER, PSP_CTRL_SELECT,
};

void WriteRandomVector(uint32_t address, float range) {
  for (uint32_t i = 0; i < 3; ++i) WriteFloat(address + 4 * i, Between(range));
}

void RandomPad() {
  Pad.gameButtons = kButtonChoices[Next() % (sizeof kButtonChoices / sizeof kButtonChoices[0])];
  Pad.fastRepeat = Next() % 2 ? Pad.gameButtons : 0;
  Pad.analogXFraction = static_cast<float>(static_cast<int32_t>(Next() % 201) - 100) / 100.0f;
  Pad.analogYFraction = static_cast<float>(static_cast<int32_t>(Next() % 201) - 100) / 100.0f;
}

void RandomObject(uint32_t object) {
  WriteRandomVector(object + kRightAxis, 1.0f);
  WriteRandomVector(object + kForwardAxis, 1.0f);
  WriteRandomVector(object + kUpAxis, 1.0f);
  WriteRandomVector(object + kPositionX, 3000.0f);
  WriteRandomVector(object + kTurnSpeedX, 0.1f);
  WriteRandomVector(object + kVelocityX, Next() % 2 ? 2.0f : 0.03f);
}

void PhysicsCases() {
  for (int i = 0; i < 1000; ++i) {
    RandomPad();
    PublishedMenuOpen = Next() % 4 == 0;
    PlayerCheats.walkingSpeed = Between(4.0f);
    PlayerCheats.gravityFactor = Between(2.0f);
    VehicleCheats.hover = Next() % 2;
    VehicleCheats.driveOnWalls = Next() % 2;
    VehicleCheats.liftVehicle = Next() % 2 ? kCar : 0;
    VehicleCheats.savedLift = 1.0f + Between(0.5f);
    VehicleCheats.liftRaised = Next() % 2;
    VehicleCheats.liftArmed = Next() % 2;
    VehicleCheats.steering = Between(1.0f);
    CheatSlots[kHeavyVehicleSlot] = static_cast<int8_t>(Next() % 2);
    SetSettingFloat(kRocketBoostSlot, Between(5.0f));
    RandomObject(kPlayer);
    RandomObject(kCar);
    Write16(kCar + kVehicleModel, static_cast<uint16_t>(kModels[Next() % (sizeof kModels / sizeof kModels[0])]));
    WriteFloat(kCar + kPositionZ, Between(400.0f));
    WriteFloat(kCar + kVehicleLift, 1.0f + Between(2.1f));
    WriteFloat(kCar + kVehicleBrakeValue, Between(1.0f));
    WriteFloat(kCar + kVehicleHealth, 300.0f);
    GameRefs.PlayerObject = kPlayer;
    GameRefs.PlayerCar = Next() % 8 == 0 ? 0 : kCar;
    GameRefs.CarSpeed = Between(2.0f);
    PhysicsStep(kPlayer);
    PhysicsStep(GameRefs.PlayerCar);
    Line line;
    Start(line, "physics ");
    PutInt(line, i);
    Put(line, " =>");
    PutFloatsAt(line, kPlayer + kPositionX, 3);
    PutFloatsAt(line, kCar + kVelocityX, 3);
    PutFloatsAt(line, kCar + kTurnSpeedX, 3);
    PutFloat(line, ReadFloat(kCar + kVehicleLift));
    PutFloat(line, ReadFloat(kCar + kVehicleHealth));
    PutFloat(line, VehicleCheats.steering);
    PutFloat(line, VehicleCheats.savedLift);
    Put(line, VehicleCheats.liftRaised ? " raised" : " sunk");
    Put(line, VehicleCheats.liftArmed ? " armed" : " disarmed");
    Finish(line);
  }
}

// Construction mode's target point, stick movement and placement line, with
// the player pinned by the physics step.
void ConstructionCases() {
  ConstructionActive = true;
  for (int i = 0; i < 500; ++i) {
    RandomPad();
    RandomObject(kPlayer);
    ConstructionState& mode = Construction;
    mode.savedPosition = {Between(3000.0f), Between(3000.0f), Between(200.0f)};
    mode.objectId = static_cast<int16_t>(Next() % 0x7F00);
    mode.distance = 5.0f + Between(4.0f);
    mode.upDown = Between(10.0f);
    mode.zoom = 10.0f + Between(5.0f);
    mode.relative = Next() % 2;
    mode.lastReleased = {Between(3000.0f), Between(3000.0f), Between(200.0f)};
    for (int32_t& angle : mode.rotation) angle = static_cast<int32_t>(Next() % 360);
    mode.shownRotationZ = mode.rotation[2];
    GameRefs.PlayerObject = kPlayer;
    RunConstructionControls();
    PhysicsStep(kPlayer);
    char placement[kPlacementLineSize];
    const int length = FormatPlacementLine(placement);
    placement[length > 2 ? length - 2 : length] = 0;  // without its CR LF
    Line line;
    Start(line, "construction ");
    PutInt(line, i);
    Put(line, " =>");
    PutFloat(line, mode.savedPosition.x);
    PutFloat(line, mode.savedPosition.y);
    PutFloat(line, mode.savedPosition.z);
    PutFloat(line, mode.target.x);
    PutFloat(line, mode.target.y);
    PutFloat(line, mode.target.z);
    PutFloatsAt(line, kPlayer + kPositionX, 3);
    PutFloat(line, ReadFloat(kPlayer + kTurnSpeedZ));
    PutText(line, placement);
    Finish(line);
  }
  ConstructionActive = false;
}

// The rows that step their settings and the player by double-precision
// amounts, selected, with the pad's repeats: step through wall, super jump,
// gravity, walking speed and rocket boost, and the hint and row they print.
void RowCases() {
  struct SteppedRow {
    RowHandler handler;
    int32_t slot;
  };
  static constexpr SteppedRow kRows[] = {
      {StepThroughWallRow, kStepThroughWallSlot}, {SuperJumpRow, kSuperJumpSlot}, {GravityRow, kGravitySlot},
      {WalkingSpeedRow, kWalkingSpeedSlot},       {RocketBoostRow, kRocketBoostSlot},
  };
  Loop.firstFrame = false;
  GameRefs.PlayerObject = kPlayer;
  GameRefs.MovingObject = kPlayer;
  for (int i = 0; i < 1000; ++i) {
    const SteppedRow& stepped = kRows[i % (sizeof kRows / sizeof kRows[0])];
    RandomPad();
    Pad.held = Pad.gameButtons;
    Pad.mediumRepeat = Next() % 2 ? Pad.gameButtons : 0;
    Pad.slowRepeat = Next() % 2 ? Pad.gameButtons : 0;
    RandomObject(kPlayer);
    PlayerCheats.gravityFactor = Between(3.0f);
    PlayerCheats.walkingSpeed = Between(4.0f);
    SetSettingFloat(stepped.slot, Between(10.0f));
    RowHint[0] = 0;
    RowContext row = {stepped.slot, Next() % 2 == 0, true, true};
    RowResult result = {};
    SetCursorCell(0, 0);
    Print("                                                  ");
    SetCursorCell(0, 0);
    stepped.handler(row, result);
    Line line;
    Start(line, "row ");
    PutInt(line, stepped.slot);
    Put(line, " =>");
    PutFloatsAt(line, kPlayer + kPositionX, 3);
    PutFloatsAt(line, kPlayer + kVelocityX, 3);
    PutFloat(line, ReadFloat(kPlayer + kTurnSpeedZ));
    PutFloat(line, SettingFloat(stepped.slot));
    PutFloat(line, PlayerCheats.gravityFactor);
    PutFloat(line, PlayerCheats.walkingSpeed);
    PutText(line, RowHint);
    Put(line, " ");
    PutHex(line, FirstLineHash());
    Finish(line);
  }
}

void AddScaledCases() {
  for (int i = 0; i < 500; ++i) {
    const GameVector a = {AnyMagnitude(), Between(3000.0f), FloatOfBits(Next())};
    const GameVector b = {Between(1.0f), AnyMagnitude(), Between(2.0f)};
    const double k = RandomDouble();
    const GameVector r = AddScaled(a, k, b);
    Line line;
    Start(line, "addscaled");
    PutDouble(line, k);
    Put(line, " =>");
    PutFloat(line, r.x);
    PutFloat(line, r.y);
    PutFloat(line, r.z);
    Finish(line);
  }
}

}  // namespace

int RunDoubleCases() {
  InitOverlay();
  InitPad();
  InitMenuGlobals();
  InitGameMap();
  InitCheatState();
  InitConstructionState();
  InitScriptGlobals();
  InitObjectPlacement();
  CheatText = CheatBlock;
  BuildFont();
  QueryFrameBuffer();
  Overlay.fill = true;

  CountLeadingZeroCases();
  DoubleHelperCases();
  FormatCases();
  LiteralCases();
  ExpressionCases();
  AngleCases();
  PlacementCases();
  PhysicsCases();
  ConstructionCases();
  RowCases();
  AddScaledCases();
  return LinesWritten;
}
