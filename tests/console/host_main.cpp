// The table of double cases as the host build runs it: the plug-in's host
// objects on the simulated console, whose memory holds the cases' records.
// Writes the same lines as the console-flag program, to standard output.
#include <cstdio>
#include <cstdlib>

#include <unistd.h>

#include "console/console.h"
#include "double_cases.h"

void WriteCaseLine(const char* line) {
  std::fputs(line, stdout);
  std::fputc('\n', stdout);
}

int main() {
  char stick[] = "/tmp/jxq-double-cases-XXXXXX";
  if (mkdtemp(stick) == nullptr || !sim::Boot({stick})) {
    std::fprintf(stderr, "double_cases_host: no simulated console\n");
    return 2;
  }
  RunDoubleCases();
  const bool faulted = sim::Faulted();
  if (faulted) std::fprintf(stderr, "double_cases_host: %s\n", sim::FaultReport());
  sim::Shutdown();
  rmdir(stick);
  return std::fflush(stdout) == 0 && !faulted ? 0 : 1;
}
