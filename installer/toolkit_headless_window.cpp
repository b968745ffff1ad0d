// The headless window: controls keep their records, dialogs are recorded.
#include "toolkit_headless.h"

// The non-static functions below share this one record, so anything noted in one scenario stays
// visible in the next until ResetHeadless replaces it.
HeadlessWorld headless;

void ResetHeadless() { headless = HeadlessWorld{}; }

// Calls the handler directly and once, without waiting for the interval. The timer stays enabled
// unless the handler turns it off, so a repeated call fires again.
bool FireTimer(Timer& timer) {
  if (!timer.enabled) return false;
  timer.onTimer(timer.owner);
  return true;
}

bool ClickButton(Control& button) {
  if (!button.visible || !button.enabled) return false;
  button.onClick(button.owner);
  return true;
}

// The first default button decides the result: if it is hidden or disabled, ClickButton returns
// false and no later button is tried.
bool PressEnter(Window& window) {
  for (int i = 0; i < window.controlCount; i++) {
    Control& control = *window.controls[i];
    if (control.kind == ControlKind::kButton && control.isDefault) return ClickButton(control);
  }
  return false;
}

bool CreateToolWindow(Window&) { return true; }
void ShowToolWindow(Window&) { headless.shown = true; }
// Returns at once without a message loop; handlers run through FireTimer, ClickButton and
// PressEnter instead.
void RunApplication(Window&) {}
void TerminateApplication() { headless.terminated = true; }
bool ApplicationTerminated() { return headless.terminated; }

void SetCaption(Window& window, const std::string& caption) { window.caption = caption; }
void SetClientHeight(Window& window, int height) { window.clientHeight = height; }

void SetVisible(Control& control, bool visible) { control.visible = visible; }
void SetEnabled(Control& control, bool enabled) { control.enabled = enabled; }
void SetFocus(Control& control) { headless.focus = &control; }
void SetFontColor(Control& control, uint32_t color) { control.fontColor = color; }
void SetPosition(Control& control, int position) {
  control.position = position;
  // Keeps the sequence, repeats included, while control.position holds just the latest value.
  headless.positions.push_back(position);
}

void SetTimerEnabled(Timer& timer, bool enabled) { timer.enabled = enabled; }

void ShowMessageDialog(const Window& owner, DialogKind kind, const std::string& text) {
  headless.dialogs.push_back({kind, owner.caption, text});
}
void SetHourglassCursor(bool hourglass) { headless.hourglass = hourglass; }
