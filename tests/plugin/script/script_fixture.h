// A freshly booted console with the plug-in at its load-time state and an
// empty cheat directory on a memory stick of its own. Scripts run the way
// the user cheat rows run them: written into a cheat file, loaded, and
// handed to RunScript from their body start with their own key.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "booted_console.h"
#include "script/script_value.h"

class ScriptTest : public BootedConsole<> {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes a file into ms0:/cheats/jxq/ (raw bytes) or another stick folder.
  void WriteStickFile(const std::string& relative, const std::string& content);
  std::string ReadStickFile(const std::string& relative);
  // Writes ms0:/cheats/jxq/cheats.txt and loads it (the default file).
  bool LoadCheatFile(const std::string& content);
  // Loads a file holding one cheat with this body and runs it once.
  bool Run(const std::string& body);
  // Runs cheat n of the loaded file again, as its row does while it is on.
  bool RunCheat(int n);
  // Runs the switch-off part of cheat n, as its row does when it is
  // switched off; true when it has none.
  bool RunSwitchOffPart(int n);

  // A variable of cheat n, or nullptr when it does not exist.
  const ScriptValue* Variable(const std::string& name, int n = 0);

  std::filesystem::path stick;
};

// The expected value of a variable: an integer or a float.
struct Expected {
  bool isFloat;
  int32_t integer;
  float real;
};
inline Expected Int(int32_t v) { return {false, v, 0.0f}; }
inline Expected Float(float v) { return {true, 0, v}; }
std::ostream& operator<<(std::ostream& out, const Expected& e);
testing::AssertionResult HoldsValue(const ScriptValue* value, const Expected& expected);

// The error text says message, and its triangle stands under the character
// at offset position of the script (a one-cheat file run with Run).
testing::AssertionResult ReportsErrorAt(const std::string& script, const std::string& message, size_t position);

// Table rows run through Run: after the script, variable holds expected.
struct ValueCase {
  const char* script;
  const char* variable;
  Expected expected;
};
void PrintTo(const ValueCase& c, std::ostream* out);
class ScriptValueTest : public ScriptTest, public testing::WithParamInterface<ValueCase> {};

// Table rows run through Run: the run fails with message, reported where '@'
// stands in the script (the '@' itself is taken out before the run).
struct ErrorCase {
  const char* script;
  const char* message;
};
void PrintTo(const ErrorCase& c, std::ostream* out);
class ScriptErrorTest : public ScriptTest, public testing::WithParamInterface<ErrorCase> {};
