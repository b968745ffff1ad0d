#include "script/script_run.h"

#include "script/script_error.h"
#include "script/script_variables.h"

ScriptRunState ScriptRun;

void InitScriptGlobals() {
  ScriptRun = ScriptRunState{};
  ScriptVariables.count = 0;
  ScriptErrorText[0] = 0;
  ScriptErrorPosition = nullptr;
}
