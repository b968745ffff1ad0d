/*
 * Puts a script through the same path as a user's cheat: the text is written to the stick as
 * cheats.txt, loaded into UserCheatTable and run by index. Afterwards a test reads a variable back
 * or compares ScriptErrorText with the text it expects. The two parameterised tests at the end do
 * this for the rows that other test files supply.
 */
#include "script_fixture.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "console/console.h"
#include "script/script_error.h"
#include "script/script_run.h"
#include "script/script_variables.h"
#include "script/user_cheat_parts.h"
#include "script/user_cheats.h"

void ScriptTest::SetUp() {
  // Must be set before the base SetUp, which boots the console from the plan.
  plan.plugin = harness::PluginStart::Globals;
  BootedConsole::SetUp();
  stick = harness::Stick();
  std::filesystem::create_directories(stick / "cheats" / "jxq");
}

void ScriptTest::TearDown() {
  // The cheats are freed while the console they were loaded on still exists.
  FreeUserCheats();
  BootedConsole::TearDown();
}

void ScriptTest::WriteStickFile(const std::string& relative, const std::string& content) {
  std::filesystem::path path = stick / relative;
  std::filesystem::create_directories(path.parent_path());
  // Binary mode keeps \r\n as written. The temporary stream closes at the end of the statement, so
  // the file is complete before it is loaded.
  std::ofstream(path, std::ios::binary) << content;
}

std::string ScriptTest::ReadStickFile(const std::string& relative) {
  std::ifstream in(stick / relative, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool ScriptTest::LoadCheatFile(const std::string& content) {
  WriteStickFile("cheats/jxq/cheats.txt", content);
  return LoadUserCheats(true);
}

bool ScriptTest::Run(const std::string& body) {
  // A failed load is recorded as a test failure, whereas a script error just makes Run return
  // false, which error tests expect.
  if (!LoadCheatFile("#cheat test\r\n" + body)) ADD_FAILURE() << "the cheat file did not load";
  return RunCheat(0);
}

bool ScriptTest::RunCheat(int n) {
  if (n >= UserCheatTable.count) {
    ADD_FAILURE() << "no cheat " << n;
    return false;
  }
  return RunCheatBody(UserCheatTable.cheats[n]);
}

bool ScriptTest::RunSwitchOffPart(int n) {
  if (n >= UserCheatTable.count) {
    ADD_FAILURE() << "no cheat " << n;
    return false;
  }
  return RunCheatSwitchOffPart(UserCheatTable.cheats[n]);
}

const ScriptValue* ScriptTest::Variable(const std::string& name, int n) {
  // Lookup depends on the cheat, so the key is switched to cheat n and stays there. The result
  // points at the variable's own value, not at a copy, and n must be a loaded cheat.
  ScriptRun.key = UserCheatTable.cheats[n].bodyStart;
  ScriptVar* var = nullptr;
  const char* start = name.c_str();
  if (FindVariable(start, start + name.size(), false, &var) != kVariableFound) return nullptr;
  return &var->value;
}

std::ostream& operator<<(std::ostream& out, const Expected& e) {
  if (e.isFloat) return out << "float " << e.real;
  return out << "integer " << e.integer;
}

testing::AssertionResult HoldsValue(const ScriptValue* value, const Expected& expected) {
  if (value == nullptr) return testing::AssertionFailure() << "no such variable";
  // The type must match as well as the number: integer 1 does not satisfy an expected float 1.0.
  // Floats are compared exactly.
  bool same = expected.isFloat ? value->isFloat && value->real == expected.real
                               : !value->isFloat && value->integer == expected.integer;
  if (same) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "holds " << (value->isFloat ? "float " : "integer ")
                                     << (value->isFloat ? value->real : value->integer) << ", expected "
                                     << expected;
}

testing::AssertionResult ReportsErrorAt(const std::string& script, const std::string& message, size_t position) {
  // The layout: "message: excerpt" cut at 58 characters, where the excerpt
  // starts up to 17 characters before the error, never before its line; then
  // spaces up to the error's column and the triangle.
  size_t lineStart = script.rfind('\n', position == 0 ? 0 : position - 1);
  lineStart = lineStart == std::string::npos || position == 0 ? 0 : lineStart + 1;
  // For an error at index 30 of the first line the excerpt starts at 13; at index 5 it starts at
  // 0.
  size_t excerptStart = position - std::min<size_t>(17, position - lineStart);
  size_t lineEnd = script.find('\n', excerptStart);
  std::string first = message + ": " + script.substr(excerptStart, lineEnd - excerptStart);
  // The cut at 58 applies to the first line alone. For an error at index 0 and a 33-character
  // message, 33 + 2 = 35 spaces come before the triangle.
  std::string expected = first.substr(0, 58) + "\n" +
                         std::string(message.size() + 2 + position - excerptStart, ' ') + "\x85";
  if (expected == ScriptErrorText) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "error text\n" << ScriptErrorText << "\nexpected\n" << expected;
}

void PrintTo(const ValueCase& c, std::ostream* out) { *out << "[" << c.script << "] " << c.variable; }
void PrintTo(const ErrorCase& c, std::ostream* out) { *out << "[" << c.script << "] " << c.message; }

TEST_P(ScriptValueTest, LeavesTheValue) {
  const ValueCase& c = GetParam();
  ASSERT_TRUE(Run(c.script)) << ScriptErrorText;
  EXPECT_TRUE(HoldsValue(Variable(c.variable), c.expected));
}

TEST_P(ScriptErrorTest, ReportsTheErrorAtItsPosition) {
  const ErrorCase& c = GetParam();
  std::string script = c.script;
  size_t position = script.find('@');
  ASSERT_NE(position, std::string::npos) << "the row marks no error position";
  // Once the marker is gone, the same index names the character that followed it.
  script.erase(position, 1);
  EXPECT_FALSE(Run(script));
  EXPECT_TRUE(ReportsErrorAt(script, c.message, position));
}
