// The comparison benchmark's searches for the console's own instruction set:
// built for mipsel and run under qemu-mipsel by measure-mipsel, whose qemu
// plugin counts the instructions from the first capture file's open to the
// next vertical-blank wait (the "Press X to continue" prompt): one whole
// search, its file reads included, after the settling frames.
// Usage: comparison_mipsel bytes|ints CAPTURES [SEARCHES]
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "comparison_setup.h"
#include "tools/comparison.h"

// The counter's marker: its first instruction resets the counts, so the
// boot is left out. Kept out of line and not folded away.
extern "C" __attribute__((noinline, used)) void MeasuredSearches(int searches) {
  asm volatile("" ::"r"(searches) : "memory");
  for (int i = 0; i < searches; i++) RunComparison();
}

int main(int argc, char** argv) {
  const bool bytes = argc >= 3 && std::strcmp(argv[1], "bytes") == 0;
  const bool ints = argc >= 3 && std::strcmp(argv[1], "ints") == 0;
  const int captures = argc >= 3 ? std::atoi(argv[2]) : 0;
  if ((!bytes && !ints) || captures < 2 || captures > 10) {
    std::fprintf(stderr, "usage: comparison_mipsel bytes|ints CAPTURES(2..10) [SEARCHES]\n");
    return 2;
  }
  const int searches = argc >= 4 ? std::atoi(argv[3]) : 2;
  const ValueType type = bytes ? kCharType : kIntType;
  CaptureStick stick(captures, type);
  MeasuredSearches(searches);
  std::printf("addresses-per-search %u\n", kSearchedBytes / kValueTypes[type].size);
  return 0;
}
