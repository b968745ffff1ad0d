/*
 * Builds scenario text that repeats one step under growing stick room, and runs such text through
 * jxqsim, tallying the verdict lines it prints.
 */
#include "cut_sweep.h"

#include <fstream>
#include <sstream>

#include "program_run.h"

std::string CutSweepLines(int cuts, const std::string& step, const std::string& message) {
  std::string lines;
  for (int room = 0; room < cuts; ++room) {
    // `step` is pasted in unchanged, so it must end with its own newline or the expect line would
    // join its last command.
    lines += std::string("remember file ") + kCheatFilePath + "\nmemstick room " + std::to_string(room) + "\n" + step;
    lines += "expect screen 1 \"" + message + "\"\nexpect file " + kCheatFilePath + " unchanged\n";
  }
  return lines + "memstick room unlimited\n";
}

SweepRun RunScenarioText(const std::string& jxqsim, const std::string& text, const std::string& folder, int build) {
  const std::string scenario = folder + "/sweep.scn";
  // The temporary stream closes at the end of this statement, so the scenario is on disk before
  // jxqsim opens it.
  std::ofstream(scenario, std::ios::binary) << text;
  SweepRun run;
  run.exitCode = RunProgram(jxqsim,
                            "run " + scenario + " --build " + std::to_string(build) + " --stick " + folder +
                                "/stick --out " + folder,
                            &run.output);
  std::istringstream lines(run.output);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.rfind("ok line", 0) == 0 && line.find(": file ") != std::string::npos) ++run.unchanged;
    if (line.rfind("FAILED", 0) == 0) ++run.failed;
  }
  return run;
}
