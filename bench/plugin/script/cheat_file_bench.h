// A freshly booted console whose memory stick holds one user cheat file,
// loaded as the plug-in loads it at start-up: the common ground of the
// interpreter's benchmarks. The stick folder goes away with the record.
#pragma once

#include <filesystem>

class CheatFileBench {
 public:
  explicit CheatFileBench(const char* cheats);
  ~CheatFileBench();
  CheatFileBench(const CheatFileBench&) = delete;
  CheatFileBench& operator=(const CheatFileBench&) = delete;

 private:
  std::filesystem::path stick_;
};

// Every cheat of the file once, in file order, as the user cheat rows run
// them; false when any run failed.
bool RunEveryCheat();
