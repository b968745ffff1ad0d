// jxqcapture's test words, which come from the command line: the first
// byte picks the type and the number of captures, the rest is the text.
// Every text either becomes conditions on captures that are given, or is
// refused with a message; none may crash or name a capture out of range.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "scan_tests.h"
#include "scan_types.h"

namespace {

const char* const kTypes[] = {"char", "short", "int", "float", "uchar", "ushort", "uint"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const jxqcapture::ScanType* type = jxqcapture::FindScanType(kTypes[data[0] % 7]);
  const int captures = 1 + (data[0] >> 4) % 10;
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  std::vector<jxqcapture::Condition> conditions;
  std::string error;
  if (!jxqcapture::ParseTest(text, *type, captures, &conditions, &error)) {
    if (error.empty() || !conditions.empty()) std::abort();
    return 0;
  }
  for (const jxqcapture::Condition& c : conditions) {
    const bool rightUsed = c.form != jxqcapture::ConditionForm::kValue;
    if (c.left < 0 || c.left >= captures || (rightUsed && (c.right < 0 || c.right >= captures))) std::abort();
  }
  return 0;
}
