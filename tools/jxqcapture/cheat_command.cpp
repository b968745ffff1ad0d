// "jxqcapture cheat": the cheat maker's cheat for an address and a value,
// printed, and appended to a cheat file when asked.
#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include "capture_files.h"
#include "cheat_maker_text.h"
#include "command_line.h"
#include "path_cheat.h"
#include "path_text.h"
#include "commands.h"

namespace jxqcapture {
namespace {

struct CheatOptions {
  std::vector<std::string> operands;  // ADDRESS VALUE
  const ScanType* type = &DefaultScanType();
  std::string player;
  std::string car;
  std::string appendTo;
  std::string path;  // START+OFFSET...; empty for a cheat on an address
};


bool ParseOptions(const std::vector<std::string>& words, CheatOptions* options, std::string* error) {
  for (size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    const bool hasValue = i + 1 < words.size();
    if (word.rfind("--", 0) != 0) {
      options->operands.push_back(word);
    } else if (word != "--type" && word != "--player" && word != "--car" && word != "--append" && word != "--path") {
      *error = "unknown option " + word;
      return false;
    } else if (!hasValue) {
      *error = word + " needs a value";
      return false;
    } else if (word == "--type") {
      if (!ParseScanType(words[++i], &options->type, error)) return false;
    } else if (word == "--player") {
      options->player = words[++i];
    } else if (word == "--car") {
      options->car = words[++i];
    } else if (word == "--path") {
      options->path = words[++i];
    } else {
      options->appendTo = words[++i];
      if (options->appendTo.empty()) {
        *error = "--append needs the name of a cheat file";
        return false;
      }
    }
  }
  if (!options->path.empty()) {
    if (!options->player.empty() || !options->car.empty()) {
      *error = "a cheat on a --path follows its own pointers and takes no --player or --car";
      return false;
    }
    if (options->operands.size() != 1) {
      *error = "cheat --path takes the path and one VALUE";
      return false;
    }
    return true;
  }
  if (options->operands.size() != 2) {
    *error = "cheat takes an ADDRESS and a VALUE";
    return false;
  }
  return true;
}

// The value as the cheat maker's decimal dialog takes it: a signed 32-bit
// integer, also for floats, which the script's setfloat converts. The
// unsigned types, which search reads, take their words up to 4294967295 as
// well: such a value is written as the signed number with the same 32 bits,
// which the setter stores alike.
bool ParseCheatValue(const std::string& text, const ScanType& type, int32_t* value, std::string* error) {
  const bool unsignedType = type.form == ValueForm::kUnsigned;
  errno = 0;
  char* end = nullptr;
  const long long parsed = std::strtoll(text.c_str(), &end, 10);
  const long long high = unsignedType ? UINT32_MAX : INT32_MAX;
  if (text.empty() || *end != 0 || errno != 0 || parsed < INT32_MIN || parsed > high) {
    *error = "'" + text + "' is no value the cheat maker writes: a whole number from -2147483648 to " +
             std::to_string(high);
    return false;
  }
  *value = static_cast<int32_t>(static_cast<uint32_t>(parsed));
  return true;
}

bool MakeRequest(const CheatOptions& options, CheatRequest* request, std::string* error, std::FILE* err) {
  request->valueType = options.type->valueType;
  if (!ParseUserAddress(options.operands[0], &request->address, error) ||
      !ParseCheatValue(options.operands[1], *options.type, &request->value, error)) {
    return false;
  }
  if (!options.player.empty() && !ParseUserAddress(options.player, &request->player, error)) return false;
  if (!options.car.empty() && !ParseUserAddress(options.car, &request->car, error)) return false;
  // The cheat maker's address dialog keeps addresses aligned to the type.
  const uint32_t aligned = request->address & ~static_cast<uint32_t>(options.type->size - 1);
  if (aligned != request->address) {
    std::fprintf(err, "jxqcapture: %08X aligned down to %08X for %s, as the cheat maker does\n",
                 request->address, aligned, options.type->name);
    request->address = aligned;
  }
  return true;
}

// The cheat maker's one-line cheat for an address, or the cheat that
// follows a path.
bool MakeCheat(const CheatOptions& options, std::string* cheat, std::string* error, std::FILE* err) {
  if (options.path.empty()) {
    CheatRequest request;
    if (!MakeRequest(options, &request, error, err)) return false;
    *cheat = AppendedCheat(CheatStatement(request));
    return true;
  }
  PointerPath path;
  int32_t value = 0;
  if (!ParsePathText(options.path, &path, error) || !ParseCheatValue(options.operands[0], *options.type, &value, error)) {
    return false;
  }
  *cheat = PathCheat(path, options.type->valueType, value);
  return true;
}

}  // namespace

int CheatCommand(const std::vector<std::string>& words, std::FILE* out, std::FILE* err) {
  CheatOptions options;
  std::string error;
  if (!ParseOptions(words, &options, &error)) return Refuse(err, error);
  std::string cheat;
  if (!MakeCheat(options, &cheat, &error, err)) return Refuse(err, error);
  if (!options.appendTo.empty() && !AppendToCheatFile(options.appendTo, cheat, &error)) {
    return Refuse(err, error);
  }
  std::fwrite(cheat.data(), 1, cheat.size(), out);
  return 0;
}

}  // namespace jxqcapture
