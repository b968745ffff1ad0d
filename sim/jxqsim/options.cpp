/*
 * Turns the command line into an Options record, or into an error text for the caller to print.
 * ParseOptions first settles the mode from the leading words, then hands the rest pair by pair to
 * TakeOption, which checks each value before storing it. Fields no flag sets keep their defaults,
 * and a failure can leave earlier pairs already stored.
 */
#include "options.h"

#include <cstring>

namespace jxqsim {

const char kUsage[] =
    "usage: jxqsim [--module FILE]             open the window (keys in its title), or without a display run the demo\n"
    "       jxqsim --headless [--module FILE]  run the demo headless and say where its pictures are\n"
    "       jxqsim run SCENARIO [--stick DIR] [--build 1|2] [--seed N] [--firmware NAME] [--out DIR] [--module FILE]\n"
    "--module FILE boots FILE as the stick's module ms0:/dh/kd/jxqfrobnicator.prx (the console module\n"
    "or a host one); without it the stick's own installation, or the plug-in linked into jxqsim\n"
    "--seed N (0 to 4294967295) lays the game's heap out as boot N: its records move; 0 or none keeps them fixed\n";

namespace {

// Ten digits are the length of 4294967295, so the size check keeps std::stoull from throwing on
// overflow; 4294967296 also has ten and is refused by the range check. The seed is written only on
// success.
bool ParseSeed(const std::string& text, uint32_t* seed) {
  if (text.empty() || text.size() > 10 || text.find_first_not_of("0123456789") != std::string::npos) return false;
  const unsigned long long value = std::stoull(text);
  if (value > UINT32_MAX) return false;
  *seed = static_cast<uint32_t>(value);
  return true;
}

// One "--flag value" pair of the command line; false with `error` set.
bool TakeOption(const std::string& flag, const std::string& value, bool running, Options* o, std::string* error) {
  // A value that fails its test falls through to the final error, as does any flag but --module
  // when `running` is false. The --seed branch is empty because ParseSeed has already stored the
  // number.
  if (flag == "--module" && !value.empty()) {
    o->module = value;
  } else if (running && flag == "--stick") {
    o->stick = value;
  } else if (running && flag == "--build" && (value == "1" || value == "2")) {
    o->build = value[0] - '0';
  } else if (running && flag == "--seed" && ParseSeed(value, &o->seed)) {
  } else if (running && flag == "--firmware" && !value.empty() && value.find('/') == std::string::npos &&
             value != "..") {
    o->firmware = value;
  } else if (running && flag == "--out") {
    o->out = value;
  } else {
    *error = "bad option " + flag + " " + value + "\n" + kUsage;
    return false;
  }
  return true;
}

}  // namespace

bool ParseOptions(int argc, char** argv, Options* o, std::string* error) {
  const bool running = argc >= 2 && std::strcmp(argv[1], "run") == 0;
  int first = 1;
  if (running) {
    // The count is tested first, so argv[2] is read only when it exists.
    if (argc < 3 || argv[2][0] == '-') {
      *error = kUsage;
      return false;
    }
    o->scenario = argv[2];
    first = 3;
  } else {
    o->demo = true;
    o->window = true;
    if (argc >= 2 && std::strcmp(argv[1], "--headless") == 0) {
      o->window = false;
      first = 2;
    }
  }
  // Flags and values alternate, hence the step of two; a repeated flag overwrites the earlier
  // value.
  for (int i = first; i < argc; i += 2) {
    std::string flag = argv[i];
    if (flag.rfind("--", 0) != 0) {
      *error = kUsage;
      return false;
    }
    if (i + 1 >= argc) {
      *error = flag + " needs a value\n" + kUsage;
      return false;
    }
    if (!TakeOption(flag, argv[i + 1], running, o, error)) return false;
  }
  return true;
}

}  // namespace jxqsim
