// The kernel's string and memory routines on raw addresses. Scripts pass
// any number, so every byte a routine would read or write is first checked
// to lie in script memory (strings are scanned for their end within it), and
// a call that would reach outside reports "address out of range" and touches
// nothing. What a routine reads and writes counts toward the run's work
// bound, before it is touched. Copies go through memmove, so overlapping source and destination
// are well defined.
#include <cstring>

#include "core/console_memory.h"
#include "script/builtin_call.h"
#include "script/script_error.h"
#include "script/script_memory.h"
#include "script/script_run.h"

namespace {

constexpr uint32_t kNoLimit = 0xFFFFFFFFu;

struct Raw {
  uint32_t address;
  const char* at;  // the argument's text, for errors
};

bool RawArgument(BuiltinCall& call, Raw& raw) {
  Argument argument;
  if (!EvaluateArgument(call, argument)) return false;
  ConvertToInteger(argument.value);
  raw = {static_cast<uint32_t>(argument.value.integer), argument.at};
  return true;
}

bool Raws(BuiltinCall& call, Raw* raws, int count) {
  for (int i = 0; i < count; ++i) {
    if (!RawArgument(call, raws[i])) return false;
  }
  return true;
}

bool OutOfRange(const Raw& raw) {
  ReportScriptError("address out of range", raw.at);
  return false;
}

// A host view of [address, address + size) once it is known to lie in
// script memory.
uint8_t* ViewOf(uint32_t address, uint32_t size) { return ConsoleView(address, size != 0 ? size : 1); }

// The run's work for touching size bytes, charged before they are touched.
bool Charged(const Raw& raw, uint32_t size) {
  return ChargeScriptSteps(static_cast<int32_t>(size / kMemoryBytesPerStep), raw.at);
}

bool Checked(const Raw& raw, uint32_t size, uint8_t*& view) {
  if (!InScriptMemory(raw.address, size)) return OutOfRange(raw);
  if (!Charged(raw, size)) return false;
  view = ViewOf(raw.address, size);
  return true;
}

// How far a scan for a string's end may go: span bytes, or a step's bytes
// past what the run's work bound allows (charging a scan that went that far
// fails).
uint32_t ScanReach(uint32_t span) {
  const uint32_t affordable = AffordableScriptBytes();
  return span <= affordable ? span : affordable + kMemoryBytesPerStep;
}

// The length of the string at raw, at most limit: its terminator must lie in
// script memory unless limit bytes come first.
bool StringLength(const Raw& raw, uint32_t limit, uint32_t& length) {
  if (!InScriptMemory(raw.address, 1)) return OutOfRange(raw);
  const uint32_t left = ScriptMemoryLeft(raw.address);
  const uint32_t span = limit < left ? limit : left;
  const uint32_t reach = ScanReach(span);
  const uint8_t* view = ViewOf(raw.address, reach);
  for (uint32_t i = 0; i < reach; ++i) {
    if (view[i] == 0) {
      length = i;
      return Charged(raw, i);
    }
  }
  if (!Charged(raw, reach)) return false;
  if (span < limit) return OutOfRange(raw);
  length = limit;
  return true;
}

// How many bytes a string comparison of a and b reads, at most limit: up to
// and including the first difference or common terminator.
bool ComparedLength(const Raw& a, const Raw& b, uint32_t limit, uint32_t& length) {
  if (!InScriptMemory(a.address, 1)) return OutOfRange(a);
  if (!InScriptMemory(b.address, 1)) return OutOfRange(b);
  const uint32_t leftA = ScriptMemoryLeft(a.address), leftB = ScriptMemoryLeft(b.address);
  uint32_t span = leftA < leftB ? leftA : leftB;
  if (limit < span) span = limit;
  const uint32_t reach = ScanReach(span);
  const uint8_t* viewA = ViewOf(a.address, reach);
  const uint8_t* viewB = ViewOf(b.address, reach);
  for (uint32_t i = 0; i < reach; ++i) {
    if (viewA[i] != viewB[i] || viewA[i] == 0) {
      length = i + 1;
      return Charged(a, 2 * length);
    }
  }
  if (!Charged(a, 2 * reach)) return false;
  if (span == limit) {
    length = limit;
    return true;
  }
  return OutOfRange(leftA <= leftB ? a : b);
}

ScriptValue AddressValue(uint32_t address) { return IntegerValue(static_cast<int32_t>(address)); }

// A pointer the routine returned into view, as the console address it
// stands for; null stays 0.
ScriptValue PointerValue(const Raw& raw, const uint8_t* view, const char* found) {
  if (found == nullptr) return IntegerValue(0);
  return AddressValue(raw.address + static_cast<uint32_t>(reinterpret_cast<const uint8_t*>(found) - view));
}

const char* Text(const uint8_t* view) { return reinterpret_cast<const char*>(view); }

bool Copy(BuiltinCall& call, ScriptValue& result) {
  Raw raws[3];
  if (!Raws(call, raws, 3)) return false;
  if (ScriptRun.vehicleMissing) return true;
  const uint32_t count = raws[2].address;
  uint8_t *destination, *source;
  if (!Checked(raws[0], count, destination) || !Checked(raws[1], count, source)) return false;
  std::memmove(destination, source, count);
  result = AddressValue(raws[0].address);
  return true;
}

// strcpy (limit kNoLimit) and strncpy: the source's bytes up to its
// terminator, or up to limit; strncpy fills the rest of its count with zeros.
bool CopyString(BuiltinCall& call, ScriptValue& result, bool counted) {
  Raw raws[3];
  if (!Raws(call, raws, counted ? 3 : 2)) return false;
  if (ScriptRun.vehicleMissing) return true;
  const uint32_t limit = counted ? raws[2].address : kNoLimit;
  uint32_t length;
  if (!StringLength(raws[1], limit, length)) return false;
  const uint32_t written = counted ? limit : length + 1;
  uint8_t* destination;
  if (!Checked(raws[0], written, destination)) return false;
  const uint32_t copied = counted ? length : length + 1;
  std::memmove(destination, ViewOf(raws[1].address, copied), copied);
  std::memset(destination + copied, 0, written - copied);
  result = AddressValue(raws[0].address);
  return true;
}

// strcat and strncat: the source (at most limit bytes of it) and a
// terminator, at the destination's terminator.
bool AppendString(BuiltinCall& call, ScriptValue& result, bool counted) {
  Raw raws[3];
  if (!Raws(call, raws, counted ? 3 : 2)) return false;
  if (ScriptRun.vehicleMissing) return true;
  uint32_t destinationLength, length;
  if (!StringLength(raws[0], kNoLimit, destinationLength)) return false;
  if (!StringLength(raws[1], counted ? raws[2].address : kNoLimit, length)) return false;
  const Raw end = {raws[0].address + destinationLength, raws[0].at};
  uint8_t* destination;
  if (!Checked(end, length + 1, destination)) return false;
  std::memmove(destination, ViewOf(raws[1].address, length), length);
  destination[length] = 0;
  result = AddressValue(raws[0].address);
  return true;
}

bool CompareStrings(BuiltinCall& call, ScriptValue& result, bool counted) {
  Raw raws[3];
  if (!Raws(call, raws, counted ? 3 : 2)) return false;
  if (ScriptRun.vehicleMissing) return true;
  const uint32_t limit = counted ? raws[2].address : kNoLimit;
  uint32_t length;
  if (!ComparedLength(raws[0], raws[1], limit, length)) return false;
  const char* a = Text(ViewOf(raws[0].address, length));
  const char* b = Text(ViewOf(raws[1].address, length));
  result = IntegerValue(counted ? std::strncmp(a, b, limit) : std::strcmp(a, b));
  return true;
}

bool FindCharacter(BuiltinCall& call, ScriptValue& result, bool last) {
  Raw raws[2];
  if (!Raws(call, raws, 2)) return false;
  if (ScriptRun.vehicleMissing) return true;
  uint32_t length;
  if (!StringLength(raws[0], kNoLimit, length)) return false;
  const uint8_t* view = ViewOf(raws[0].address, length + 1);
  const int character = static_cast<int>(raws[1].address);
  const char* found = last ? std::strrchr(Text(view), character) : std::strchr(Text(view), character);
  result = PointerValue(raws[0], view, found);
  return true;
}

}  // namespace

bool MemCpy(BuiltinCall& call, ScriptValue& result) { return Copy(call, result); }
bool MemMove(BuiltinCall& call, ScriptValue& result) { return Copy(call, result); }

bool MemSet(BuiltinCall& call, ScriptValue& result) {
  Raw raws[3];
  if (!Raws(call, raws, 3)) return false;
  if (ScriptRun.vehicleMissing) return true;
  uint8_t* destination;
  if (!Checked(raws[0], raws[2].address, destination)) return false;
  std::memset(destination, static_cast<int>(raws[1].address), raws[2].address);
  result = AddressValue(raws[0].address);
  return true;
}

bool MemCmp(BuiltinCall& call, ScriptValue& result) {
  Raw raws[3];
  if (!Raws(call, raws, 3)) return false;
  if (ScriptRun.vehicleMissing) return true;
  const uint32_t count = raws[2].address;
  uint8_t *a, *b;
  if (!Checked(raws[0], count, a) || !Checked(raws[1], count, b)) return false;
  result = IntegerValue(std::memcmp(a, b, count));
  return true;
}

bool StrCpy(BuiltinCall& call, ScriptValue& result) { return CopyString(call, result, false); }
bool StrNCpy(BuiltinCall& call, ScriptValue& result) { return CopyString(call, result, true); }
bool StrCat(BuiltinCall& call, ScriptValue& result) { return AppendString(call, result, false); }
bool StrNCat(BuiltinCall& call, ScriptValue& result) { return AppendString(call, result, true); }
bool StrCmp(BuiltinCall& call, ScriptValue& result) { return CompareStrings(call, result, false); }
bool StrNCmp(BuiltinCall& call, ScriptValue& result) { return CompareStrings(call, result, true); }
bool StrChr(BuiltinCall& call, ScriptValue& result) { return FindCharacter(call, result, false); }
bool StrRChr(BuiltinCall& call, ScriptValue& result) { return FindCharacter(call, result, true); }

bool StrLen(BuiltinCall& call, ScriptValue& result) {
  Raw raw;
  if (!RawArgument(call, raw)) return false;
  if (ScriptRun.vehicleMissing) return true;
  uint32_t length;
  if (!StringLength(raw, kNoLimit, length)) return false;
  result = IntegerValue(static_cast<int32_t>(length));
  return true;
}
