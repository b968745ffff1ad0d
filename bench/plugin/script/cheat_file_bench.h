// A freshly booted console whose memory stick holds one user cheat file,
// loaded as the plug-in loads it at start-up: the common ground of the
// interpreter's benchmarks. The console and its stick go away with the
// record.
#pragma once

#include <string>

class CheatFileBench {
 public:
  explicit CheatFileBench(const char* cheats);
  ~CheatFileBench();
  CheatFileBench(const CheatFileBench&) = delete;
  CheatFileBench& operator=(const CheatFileBench&) = delete;
};

// Every cheat of the file once, in file order, as the user cheat rows run
// them; false when any run failed.
bool RunEveryCheat();

// text, times times over: the long and the repeated cheats of the cases.
inline std::string Repeat(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}
