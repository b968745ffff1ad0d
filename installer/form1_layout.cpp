// TForm1's controls, their settings and texts, and the wiring of its
// handlers.
#include "form1.h"

namespace {

// Builds the form as plain records before any native widget exists, so nothing here calls the
// toolkit; CreateToolWindow and ShowToolWindow later act on these values. The click and timer
// handlers get back to their form through an owner pointer, and the window reaches its controls
// and timers through arrays inside the same form. A copied form would therefore still point into
// the original.
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kBlack = 0x000000;

const char kExplanation[] =
    "This will install JXQ Frobnicator on your PSP\r"
    "and configure DevHook to use it.\r"
    "\r"
    "Please visit the JXQ Frobnicator web site for updates.";

// Value-initialisation leaves the other flags, the handler and the pointers false or null; callers
// then override what differs.
Control MakeControl(ControlKind kind, Bounds bounds, const char* text) {
  Control control{};
  control.kind = kind;
  control.bounds = bounds;
  control.text = text;
  control.fontColor = kWhite;
  control.visible = true;
  control.enabled = true;
  return control;
}

Timer MakeTimer(int interval, bool enabled, EventHandler handler, TForm1& form) {
  return Timer{interval, enabled, handler, &form};
}

}  // namespace

void InitForm1(TForm1& form) {
  form.PulseStep = 1;
  form.FinishTicks = 0;
  form.ListedIn = 0;

  form.Label1 = MakeControl(ControlKind::kLabel, {8, 8, 289, 57}, kExplanation);
  form.Label1.centred = true;
  form.Label1.wordWrap = true;

  form.lblConnect = MakeControl(ControlKind::kLabel, {35, 78, 232, 13},
                                "Connect your PSP to your Computer");
  form.lblConnect.bold = true;
  form.lblConnect.transparent = true;

  form.Button1 = MakeControl(ControlKind::kButton, {93, 76, 113, 25}, "Install");
  form.Button1.visible = false;
  form.Button1.isDefault = true;
  form.Button1.onClick = [](void* owner) { static_cast<TForm1*>(owner)->Button1Click(); };
  form.Button1.owner = &form;

  form.ProgressBar1 = MakeControl(ControlKind::kProgressBar, {8, 112, 289, 16}, "");
  form.ProgressBar1.visible = false;
  form.ProgressBar1.maximum = 24;

  form.Timer1 = MakeTimer(1000, true, [](void* owner) { static_cast<TForm1*>(owner)->Timer1Timer(); }, form);
  form.Timer2 = MakeTimer(50, true, [](void* owner) { static_cast<TForm1*>(owner)->Timer2Timer(); }, form);
  form.Timer3 = MakeTimer(1000, false, [](void* owner) { static_cast<TForm1*>(owner)->Timer3Timer(); }, form);

  form.tabOrder[0] = &form.Button1;
  form.tabOrder[1] = &form.Label1;
  form.tabOrder[2] = &form.lblConnect;
  form.tabOrder[3] = &form.ProgressBar1;
  form.timers[0] = &form.Timer1;
  form.timers[1] = &form.Timer2;
  form.timers[2] = &form.Timer3;

  form.window = Window{};
  form.window.caption = "Frobnicator Installer";
  form.window.clientWidth = 304;
  form.window.clientHeight = kClientHeight;
  form.window.background = kBlack;
  form.window.controls = form.tabOrder;
  form.window.controlCount = 4;
  form.window.timers = form.timers;
  form.window.timerCount = 3;
}
