// jxqsim's command line: no arguments try the window before the demo;
// --headless goes to the demo straight away; --module goes with every form,
// --seed with a run only.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "options.h"

namespace {

// Feeds a table of command lines to ParseOptions and checks what comes back. A row that must parse
// has its demo, window, module and seed compared; a row that must be refused only has its error
// text searched, so its other fields are never read. Rows that leave out module and seed expect ""
// and 0, which pins the parser's defaults too.
struct CommandLine {
  std::vector<const char*> arguments;
  bool parses;
  bool demo;
  bool window;
  const char* module = "";
  uint32_t seed = 0;
};

// The seed rows sit on both sides of the uint32_t limit: 4294967295 is the largest value and
// parses, while 4294967296 must be refused rather than wrap to 0.
const CommandLine kCommandLines[] = {
    {{"jxqsim"}, true, true, true},
    {{"jxqsim", "--headless"}, true, true, false},
    {{"jxqsim", "--headless", "extra"}, false, false, false},
    {{"jxqsim", "--window"}, false, false, false},
    {{"jxqsim", "run", "a.scn"}, true, false, false},
    {{"jxqsim", "--module", "m.prx"}, true, true, true, "m.prx"},
    {{"jxqsim", "--headless", "--module", "m.prx"}, true, true, false, "m.prx"},
    {{"jxqsim", "run", "a.scn", "--build", "2", "--module", "m.prx"}, true, false, false, "m.prx"},
    {{"jxqsim", "run", "a.scn", "--seed", "7"}, true, false, false, "", 7},
    {{"jxqsim", "run", "a.scn", "--seed", "4294967295"}, true, false, false, "", 4294967295u},
    {{"jxqsim", "run", "a.scn", "--seed", "4294967296"}, false, false, false},
    {{"jxqsim", "run", "a.scn", "--seed", "-1"}, false, false, false},
    {{"jxqsim", "run", "a.scn", "--seed", "0x10"}, false, false, false},
    {{"jxqsim", "run", "a.scn", "--seed", ""}, false, false, false},
    {{"jxqsim", "--headless", "--seed", "7"}, false, false, false},
    {{"jxqsim", "--module"}, false, false, false},
    {{"jxqsim", "--module", ""}, false, false, false},
    {{"jxqsim", "--stick", "dir"}, false, false, false},
    {{"jxqsim", "--headless", "--headless"}, false, false, false},
};

TEST(JxqsimOptions, NoArgumentsTryTheWindowAndHeadlessRunsTheDemo) {
  for (const CommandLine& line : kCommandLines) {
    std::vector<char*> argv;
    // The pointers lead to string literals, so ParseOptions must not write through them. No null
    // pointer follows the last one, so it must stop at the count.
    for (const char* a : line.arguments) argv.push_back(const_cast<char*>(a));
    jxqsim::Options options;
    std::string error;
    std::string shown = argv.size() > 1 ? argv[1] : "(none)";
    // Stops at the first row that parses differently, as the options would mean nothing after
    // that.
    ASSERT_EQ(jxqsim::ParseOptions(static_cast<int>(argv.size()), argv.data(), &options, &error), line.parses) << shown;
    if (!line.parses) {
      EXPECT_NE(error.find("--headless"), std::string::npos) << "the usage names --headless: " << error;
      continue;
    }
    EXPECT_EQ(options.demo, line.demo) << shown;
    EXPECT_EQ(options.window, line.window) << shown;
    EXPECT_EQ(options.module, line.module) << shown;
    EXPECT_EQ(options.seed, line.seed) << shown;
  }
}

}  // namespace
