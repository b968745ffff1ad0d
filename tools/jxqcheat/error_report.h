// Script errors as jxqcheat prints them: the file, line and column, the
// cheat's name and when it failed, then the two lines the console shows
// under the rows (its triangle printed as '^'). The same error met again is
// printed once. A cheat that made the console fault (what would crash the
// console), or the game lose its player, fails the same way, at its name.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace jxqcheat {

// When a run failed.
enum Situation : uint8_t { kOnFoot = 1, kInVehicle = 2 };

struct ScriptFailure {
  int cheat;
  bool switchOffPart;  // the "#off" part failed, not the body
  bool hasPosition;    // false for a failure without a message of its own
  bool fault;          // the console is in trouble: text says how
  uint32_t offset;     // in the original file
  std::string text;    // the console's two lines
  uint8_t situations;
};

class ErrorReport {
 public:
  // Before a run: forget the last run's error.
  static void BeginRun();
  // After a run of cheat n's body or switch-off part that failed.
  void Add(int cheat, bool switchOffPart, Situation situation);
  // Cheat n got the console into trouble (the desk's ConsoleTrouble text).
  void AddFault(int cheat, Situation situation, const std::string& trouble);

  bool Failed(int cheat) const;
  int FailedCheats() const;
  bool Empty() const { return failures_.empty(); }
  void Print(const std::string& fileName, std::FILE* out) const;

 private:
  void Merge(const ScriptFailure& failure);  // the same failure again adds its situation
  std::vector<ScriptFailure> failures_;
};

}  // namespace jxqcheat
