// Running a parsed scenario on the booted console, printing what it asks for.
#pragma once

#include <cstdio>
#include <string>

#include "scenario.h"

namespace jxqsim {

enum class RunOutcome {
  Passed,             // every command ran and every expectation held
  ExpectationFailed,  // the run went to its end with at least one failed expectation
  Faulted,            // the console faulted; the run stopped there
  Failed,             // a command could not be carried out; the run stopped there
};

// Runs every command on the console that harness::Boot prepared. Output goes
// to `out`; snapshots go into `outputFolder`.
RunOutcome RunScenario(const Scenario& scenario, const std::string& outputFolder, std::FILE* out);

}  // namespace jxqsim
