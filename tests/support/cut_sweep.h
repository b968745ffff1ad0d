// Appends cut short by a full stick at every byte, through jxqsim: a
// scenario that tries the same step once for each room from 0 bytes up, and
// checks after each try that the cheat file is byte for byte as before it.
#pragma once

#include <string>

constexpr char kCheatFilePath[] = "ms0:/cheats/jxq/cheats.txt";

// The scenario lines of `cuts` tries, with room 0, 1, ... cuts - 1: before
// each the file is remembered and the room set, then `step` runs (lines of
// scenario commands that make the plug-in append), then MessageLine must
// read `message` and the file be unchanged. Afterwards the room is
// unlimited again.
std::string CutSweepLines(int cuts, const std::string& step, const std::string& message);

struct SweepRun {
  int exitCode = -1;
  std::string output;  // what jxqsim printed
  int unchanged = 0;   // "ok line N: file ... unchanged" lines
  int failed = 0;      // "FAILED" lines
};

// Runs the scenario text with the jxqsim program in the build, on the stick
// folder `folder`/stick (which the caller fills), the scenario itself kept
// beside it.
SweepRun RunScenarioText(const std::string& jxqsim, const std::string& text, const std::string& folder, int build);
