/*
 * Keeps one constant table of element types and hands out pointers and references into it, which
 * therefore stay valid for the whole run.
 */
#include "scan_types.h"

#include <cstring>

namespace jxqcapture {
namespace {

constexpr ScanType kScanTypes[] = {
    {"char", 1, ValueForm::kSigned, 0},    {"short", 2, ValueForm::kSigned, 1},
    {"int", 4, ValueForm::kSigned, 2},     {"float", 4, ValueForm::kFloat, 3},
    {"uchar", 1, ValueForm::kUnsigned, 0}, {"ushort", 2, ValueForm::kUnsigned, 1},
    {"uint", 4, ValueForm::kUnsigned, 2},
};

}  // namespace

const ScanType* FindScanType(const char* name) {
  for (const ScanType& type : kScanTypes) {
    if (std::strcmp(type.name, name) == 0) return &type;
  }
  return nullptr;
}

const char* ScanTypeNames() { return "char|short|int|float|uchar|ushort|uint"; }

// The default is simply the first entry, so putting another type first would change it.
const ScanType& DefaultScanType() { return kScanTypes[0]; }

}  // namespace jxqcapture
