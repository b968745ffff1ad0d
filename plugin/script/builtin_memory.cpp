// getchar/getbyte, getshort, getint, getfloat, the setters and sethex: plain
// loads and stores of game memory, each address inside script memory.
#include "core/console_memory.h"
#include "script/builtin_call.h"
#include "script/script_error.h"
#include "script/script_memory.h"
#include "script/script_run.h"
#include "script/script_text.h"

namespace {

enum ElementType { kByte, kShort, kWord, kFloat };

uint32_t ElementSize(ElementType type) {
  switch (type) {
    case kByte: return 1;
    case kShort: return 2;
    default: return 4;
  }
}

bool Aligned(uint32_t address, ElementType type, const Argument& argument) {
  if ((address & (ElementSize(type) - 1)) == 0) return true;
  ReportScriptError("alignment error", argument.at);
  return false;
}

// The checked address of an aligned access; on foot (vehicleMissing) the
// call does nothing and succeeds.
bool Target(BuiltinCall& call, ElementType type, Argument& argument, uint32_t& address) {
  if (!AddressArgument(call, argument, address)) return false;
  return ScriptRun.vehicleMissing || Aligned(address, type, argument);
}

bool Get(BuiltinCall& call, ElementType type, ScriptValue& result) {
  Argument argument;
  uint32_t address;
  if (!Target(call, type, argument, address)) return false;
  if (ScriptRun.vehicleMissing) return true;
  switch (type) {
    case kByte: result = IntegerValue(static_cast<int8_t>(Read8(address))); break;
    case kShort: result = IntegerValue(static_cast<int16_t>(Read16(address))); break;
    case kWord: result = IntegerValue(static_cast<int32_t>(Read32(address))); break;
    case kFloat: result = FloatValue(ReadFloat(address)); break;
  }
  return true;
}

void Store(uint32_t address, ElementType type, ScriptValue value) {
  if (type == kFloat) {
    ConvertToFloat(value);
    WriteFloat(address, value.real);
    return;
  }
  ConvertToInteger(value);
  uint32_t bits = static_cast<uint32_t>(value.integer);
  switch (type) {
    case kByte: Write8(address, static_cast<uint8_t>(bits)); break;
    case kShort: Write16(address, static_cast<uint16_t>(bits)); break;
    default: Write32(address, bits); break;
  }
}

// Each value is evaluated and stored before the next one, at address,
// address + size, ...; every element must still lie in script memory.
bool Set(BuiltinCall& call, ElementType type) {
  Argument argument;
  uint32_t address;
  if (!Target(call, type, argument, address)) return false;
  const uint32_t size = ElementSize(type);
  for (int32_t k = 1; k < call.count; ++k, address += size) {
    if (!EvaluateArgument(call, argument)) return false;
    if (ScriptRun.vehicleMissing) continue;
    if (!InScriptMemory(address, size)) {
      ReportScriptError("address out of range", argument.at);
      return false;
    }
    Store(address, type, argument.value);
  }
  return true;
}

bool IsByteListSeparator(char c) { return IsBlank(c) || c == '"' || c == ','; }
bool EndsByteToken(char c) { return IsBlank(c) || c == ',' || c == ')'; }

}  // namespace

bool GetChar(BuiltinCall& call, ScriptValue& result) { return Get(call, kByte, result); }
bool GetShort(BuiltinCall& call, ScriptValue& result) { return Get(call, kShort, result); }
bool GetInt(BuiltinCall& call, ScriptValue& result) { return Get(call, kWord, result); }
bool GetFloat(BuiltinCall& call, ScriptValue& result) { return Get(call, kFloat, result); }
bool SetChar(BuiltinCall& call, ScriptValue&) { return Set(call, kByte); }
bool SetShort(BuiltinCall& call, ScriptValue&) { return Set(call, kShort); }
bool SetInt(BuiltinCall& call, ScriptValue&) { return Set(call, kWord); }
bool SetFloat(BuiltinCall& call, ScriptValue&) { return Set(call, kFloat); }

// The byte list is no list of expressions but hexadecimal tokens, read from
// the text: "0A 0B", 0A, 0B and 0x0A 0x0B all give the bytes 0A and 0B.
bool SetHex(BuiltinCall& call, ScriptValue&) {
  Argument argument;
  uint32_t address;
  if (!AddressArgument(call, argument, address)) return false;
  const char* p = call.cursor;
  const char* close = call.close;
  for (;; ++address) {
    while (p < close && IsByteListSeparator(*p)) ++p;
    if (p >= close || *p == ')') return true;
    const char* token = p;
    if (p[0] == '0' && p[1] == 'x') p += 2;
    uint32_t value = 0;
    for (; IsHexDigit(*p); ++p) {
      if (value <= 0xFF) value = value * 16 + static_cast<uint32_t>(IsDigit(*p) ? *p - '0' : (*p | 0x20) - 'a' + 10);
    }
    if (value > 0xFF) {
      ReportScriptError("sethex: byte value too large", token);
      return false;
    }
    for (; p < close && !EndsByteToken(*p); ++p) {
      if (!IsHexDigit(*p) && *p != '"') {
        ReportScriptError("sethex: non-hex digit in byte value", p);
        return false;
      }
    }
    if (ScriptRun.vehicleMissing) continue;
    if (!InScriptMemory(address, 1)) {
      ReportScriptError("address out of range", token);
      return false;
    }
    Write8(address, static_cast<uint8_t>(value));
  }
}
