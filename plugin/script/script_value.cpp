/*
 * Provides the marker whose address no variable table entry can share.
 */
#include "script/script_value.h"

namespace {
ScriptVar createIfMissingMarker;
}

ScriptVar* const kCreateIfMissing = &createIfMissingMarker;
