// jxqcapture: searches the console's memory captures on a computer and
// writes the cheat that the console's cheat maker would write for a find.
#include <cstdio>
#include <string>
#include <vector>

#include "commands.h"

int main(int argc, char** argv) {
  std::vector<std::string> words(argv + 1, argv + argc);
  return jxqcapture::RunJxqcapture(words, stdout, stderr);
}
