// teleport, off, moveto, move, object, selectobject and propagateobject.
#include "core/console_memory.h"
#include "game/construction_mode.h"
#include "game/game_refs.h"
#include "game/teleport.h"
#include "script/builtin_call.h"
#include "script/object_placement.h"
#include "script/script_error.h"
#include "script/script_memory.h"
#include "script/script_run.h"
#include "script/user_cheats.h"

namespace {

// The tiny position offsets that keep every object() call site apart.
constexpr double kCallSiteStepX = 1.0 / 33554432.0;  // 2^-25 per character of CheatText
// The modulo keeps the y offset below 256 / 65536, that is 1/256 of a unit.
constexpr double kCallSiteStepY = 1.0 / 65536.0;     // 2^-16 per character, modulo 256 characters

// && reads x, y and z in the order of the text and stops at the first failure, leaving the
// remaining elements unset; callers use xyz only on success.
bool ThreeNumbers(BuiltinCall& call, float* xyz) {
  return NumberArgument(call, xyz[0]) && NumberArgument(call, xyz[1]) && NumberArgument(call, xyz[2]);
}

// The call's position in CheatText: its first character's distance from the
// text's start.
uint32_t CallSite(const BuiltinCall& call) {
  // A call whose text lies outside CheatText gets 0 and so no offset.
  return InCheatText(call.start) ? static_cast<uint32_t>(call.start - CheatText) : 0;
}

// Holds only for a call whose text begins at or behind the construction write cursor while
// construction is active; calls earlier in the text place their object without propagating it.
bool PropagatesWithConstruction(const BuiltinCall& call) {
  return ConstructionActive && ConstructionWriteCursor != nullptr && call.start >= ConstructionWriteCursor;
}

// A propagation within the run's work bound: the walk goes only as far as
// the run can afford and is charged for every word of the pool it read or
// wrote; a walk cut short ends the run with the step error.
bool ChargedPropagation(const BuiltinCall& call, const ObjectRecord& old, const ObjectRecord& changed) {
  const Propagation done = PropagateObject(old, changed, AffordablePoolWords());
  const int32_t steps = static_cast<int32_t>((done.words + kPoolWordsPerStep - 1) / kPoolWordsPerStep);
  if (!ChargeScriptSteps(steps, call.start)) return false;
  return done.finished || StopAtScriptStepBound(call.start);
}

// Fills 12 bytes. In the 16-byte rotation rows the last four bytes keep what the record held.
void WriteFloats(uint32_t address, const float* values) {
  for (int i = 0; i < 3; ++i) WriteFloat(address + 4 * static_cast<uint32_t>(i), values[i]);
}

}  // namespace

bool Teleport(BuiltinCall& call, ScriptValue&) {
  float target[3];
  if (!ThreeNumbers(call, target)) return false;
  if (ScriptRun.vehicleMissing) return true;
  // In a vehicle the worker thread waits out a hold of 120 frames or more,
  // and nothing else of the plug-in runs meanwhile: a run may do that once.
  if (GameRefs.PlayerCar != 0) {
    if (ScriptRun.heldByTeleport) return StopAtScriptStepBound(call.start);
    ScriptRun.heldByTeleport = true;
  }
  TeleportTo(target);
  ScriptRun.switchOffRequest = true;
  ScriptRun.closeMenuRequest = true;
  return true;
}

// Only raises a request flag; the rest of the script's text is not cut short here.
bool Off(BuiltinCall&, ScriptValue&) {
  ScriptRun.switchOffRequest = true;
  return true;
}

// Sets the offset absolutely, where move adds to it. After moveto(10,20,5) and move(1,0,-2) an
// object is placed from (11,20,3). Both read all three numbers first, so a failing argument leaves
// the offset unchanged.
bool MoveTo(BuiltinCall& call, ScriptValue&) {
  float xyz[3];
  if (!ThreeNumbers(call, xyz)) return false;
  PlacementOffset = {xyz[0], xyz[1], xyz[2]};
  return true;
}

bool Move(BuiltinCall& call, ScriptValue&) {
  float xyz[3];
  if (!ThreeNumbers(call, xyz)) return false;
  PlacementOffset.x += xyz[0];
  PlacementOffset.y += xyz[1];
  PlacementOffset.z += xyz[2];
  return true;
}

// Writes the next record of the game's placed-object list: the rotation
// (angles 360 - rx, ry, 360 - rz), the position from PlacementOffset and the
// call site, and the id twice.
bool PlaceObject(BuiltinCall& call, ScriptValue&) {
  Argument id;
  float rx, ry, rz;
  if (!StrictIntegerArgument(call, id) || !NumberArgument(call, rx) || !NumberArgument(call, ry) ||
      !NumberArgument(call, rz)) {
    return false;
  }
  const uint32_t record = ObjectCursor;
  if (!InScriptMemory(record, kObjectRecordBytes)) {
    ReportScriptError("address out of range", call.start);
    return false;
  }
  ObjectRecord before;
  ReadObjectRecord(record, before);

  static constexpr float kAxes[3][3] = {{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};
  for (uint32_t row = 0; row < 3; ++row) {
    float rotated[3];
    RotateVector(kAxes[row], 360.0f - rx, ry, 360.0f - rz, rotated);
    WriteFloats(record + 16 * row, rotated);
  }
  const uint32_t site = CallSite(call);
  const float position[3] = {
      static_cast<float>(static_cast<double>(PlacementOffset.x) + static_cast<float>(site) * kCallSiteStepX),
      static_cast<float>(static_cast<double>(PlacementOffset.y) + static_cast<float>(site % 256) * kCallSiteStepY),
      PlacementOffset.z,
  };
  WriteFloats(record + kObjectPositionOffset, position);
  const uint16_t objectId = static_cast<uint16_t>(id.value.integer);
  Write16(record + kObjectIdOffset, objectId);
  Write16(record + kObjectIdCopyOffset, objectId);

  ObjectCursor = record + kObjectRecordBytes;
  if (!PropagatesWithConstruction(call)) return true;
  ObjectRecord placed;
  ReadObjectRecord(record, placed);
  return ChargedPropagation(call, before, placed);
}

bool SelectObject(BuiltinCall& call, ScriptValue&) {
  // Dropped first, so a failing call does not leave an older selection for propagateobject to use.
  SelectedObject.selected = false;
  Argument pointer;
  if (!StrictIntegerArgument(call, pointer)) return false;
  const uint32_t address = static_cast<uint32_t>(pointer.value.integer);
  if (!RangeInside(address, kObjectRecordBytes, kObjectPointerStart, kScriptMemoryEnd)) {
    ReportScriptError("pointer out of range", pointer.at);
    return false;
  }
  // The record as it is before the script edits it; propagateobject later passes it on together
  // with the edited state.
  ReadObjectRecord(address, SelectedObject.before);
  SelectedObject.pointer = address;
  SelectedObject.selected = true;
  return true;
}

bool PropagateSelectedObject(BuiltinCall& call, ScriptValue&) {
  if (!SelectedObject.selected) {
    ReportScriptError("selectobject(pointer) must be called first", call.start);
    return false;
  }
  ObjectRecord now;
  ReadObjectRecord(SelectedObject.pointer, now);
  SelectedObject.selected = false;
  return ChargedPropagation(call, SelectedObject.before, now);
}
