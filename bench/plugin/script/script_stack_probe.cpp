// How much of the worker thread's stack one user cheat row takes on the
// console's processor, for the deepest scripts the nesting bound lets run.
// Built for mipsel with the plug-in's own objects (measure-script-stack) and
// run under qemu: each script runs through the user cheat row handler on a
// thread of its own whose stack was painted first, and the probe prints how
// far down the paint was overwritten, less what the thread library keeps
// at the top of a thread's stack.
#include <pthread.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/menu.h"
#include "script/script_error.h"
#include "script/script_run.h"
#include "script/user_cheat_rows.h"
#include "script/user_cheats.h"

namespace {

constexpr size_t kProbeStack = 256 * 1024;
constexpr uint8_t kPaint = 0xA5;
constexpr uint32_t kBodyStart = 7;  // after "#cheat\n" in the text

char text[1 << 16];
bool runOk;

std::string Repeat(const std::string& piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

void* Idle(void*) { return nullptr; }

void* RunRow(void*) {
  RowContext row = {kFirstUserCheatSlot, true, false, false};
  RowResult result = {false, false, true, false};
  UserCheatRow(row, result);
  runOk = !result.error;
  return nullptr;
}

// Bytes of the painted stack that the thread overwrote.
size_t StackUsed(void* (*run)(void*)) {
  void* stack = nullptr;
  if (posix_memalign(&stack, 4096, kProbeStack) != 0) std::abort();
  std::memset(stack, kPaint, kProbeStack);
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setstack(&attributes, stack, kProbeStack);
  pthread_t thread;
  if (pthread_create(&thread, &attributes, run, nullptr) != 0) std::abort();
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attributes);
  size_t untouched = 0;
  while (untouched < kProbeStack && static_cast<uint8_t*>(stack)[untouched] == kPaint) ++untouched;
  std::free(stack);
  return kProbeStack - untouched;
}

// The bytes of stack one turn of the row with this body takes.
size_t RowStack(const std::string& body) {
  std::memset(text, 0, sizeof text);
  std::memcpy(text, "#cheat\n", kBodyStart);
  std::memcpy(text + kBodyStart, body.c_str(), body.size());
  CheatText = text;
  UserCheatTable.count = 1;
  UserCheatTable.cheats[0] = {0, kBodyStart - 1, kNoSwitchOffPart, kNoSwitchOffPart,
                              static_cast<uint32_t>(kBodyStart + body.size())};
  CheatSlots[kFirstUserCheatSlot] = 1;
  InitScriptGlobals();
  return StackUsed(RunRow);
}

// The first line of the error text.
std::string Outcome() {
  if (runOk) return "ran";
  const char* text = ScriptErrorText;
  return std::string(text, strcspn(text, "\n"));
}

struct Probe {
  const char* kind;
  std::string body;
  bool fails;  // one level past the bound
};

}  // namespace

int main() {
  // What the thread library keeps at the top of a thread's stack.
  const size_t baseline = StackUsed(Idle);
  std::printf("stack of one user cheat row's turn (bytes):\n");
  std::printf("%-36s %6zu\n", "an empty script", RowStack(";") - baseline);
  const int around = 3;  // the statement, the assignment and its right side
  const int deepest = kMaxScriptDepth - around;
  const int calls = deepest / (1 + kCallNestingLevels);
  const Probe probes[] = {
      {"parentheses", "r = " + Repeat("(", deepest) + "1" + Repeat(")", deepest) + ";", false},
      {"blocks", Repeat("{ ", deepest) + "r = 1;" + Repeat(" }", deepest), false},
      {"calls", "r = " + Repeat("abs(", calls) + "-1" + Repeat(")", calls) + ";", false},
      {"if statements", Repeat("if (1) ", deepest) + "r = 1;", false},
      {"while loops", "r = 0; " + Repeat("while (r < 1) ", deepest) + "r = 1;", false},
      {"for loops", "r = 0; " + Repeat("for (; r < 1;) ", deepest) + "r = 1;", false},
      {"unary operators", "r = " + Repeat("!", deepest) + "0;", false},
      {"assignments", Repeat("r = ", kMaxScriptDepth - 2) + "1;", false},
      {"sums in parentheses", "r = " + Repeat("(0 + ", deepest / 2) + "1" + Repeat(")", deepest / 2) + ";", false},
      {"calls of sums", "r = " + Repeat("abs(0 + ", (kMaxScriptDepth - around) / (2 + kCallNestingLevels)) + "1" +
                            Repeat(")", (kMaxScriptDepth - around) / (2 + kCallNestingLevels)) + ";", false},
      {"conditionals", "r = " + Repeat("0 ? 2 : (", deepest / 2) + "1" + Repeat(")", deepest / 2) + ";", false},
      {"a sum of 1000 terms", "r = " + Repeat("1 + ", 999) + "1;", false},
      {"an else-if ladder of 300 branches",
       "k = 299; " + Repeat("if (k == 0) r = 0; else ", 299) + "if (k == 299) r = 1;", false},
      {"an || chain of 500 terms", "r = " + Repeat("0 || ", 499) + "1;", false},
      {"parentheses, one level too deep", "r = " + Repeat("(", deepest + 1) + "1" + Repeat(")", deepest + 1) + ";",
       true},
      {"calls, one level too deep", "r = " + Repeat("abs(", calls + 1) + "-1" + Repeat(")", calls + 1) + ";", true},
  };
  bool allAsExpected = true;
  for (const Probe& probe : probes) {
    const size_t used = RowStack(probe.body) - baseline;
    const bool asExpected = runOk == !probe.fails;
    allAsExpected &= asExpected;
    std::printf("%-36s %6zu  %s%s\n", probe.kind, used, Outcome().c_str(), asExpected ? "" : "  (NOT AS EXPECTED)");
  }
  return allAsExpected ? 0 : 1;
}
