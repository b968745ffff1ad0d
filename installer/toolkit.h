// The window toolkit the installer's form is written against: one window
// with labels, a button and a progress bar, window-message timers, modal
// message dialogs, the application cursor and the application's end.
// Bounds and sizes are pixels at 96 DPI; a backend that draws at another
// DPI scales them.
//
// Controls are plain records that hold what the form set on them; a
// backend (Win32, or headless for tests) mirrors every change onto its own
// widgets through the calls below. Handlers are called on the window's one
// thread, never two at a time.
#pragma once

#include <cstdint>
#include <string>

struct Bounds {
  int left, top, width, height;  // client pixels
};

enum class ControlKind : uint8_t { kLabel, kButton, kProgressBar };

using EventHandler = void (*)(void* owner);

struct Control {
  ControlKind kind;
  Bounds bounds;
  std::string text;        // label or button text; line breaks are CR
  uint32_t fontColor;      // red | green << 8 | blue << 16
  bool bold;
  bool transparent;        // label draws no background of its own
  bool centred;            // label text centred in its bounds
  bool wordWrap;           // label text wrapped at its width
  bool visible;
  bool enabled;
  int position;            // progress bar: 0 to maximum
  int maximum;             // progress bar
  bool isDefault;          // button: Enter presses it while it is visible and enabled
  EventHandler onClick;    // button
  void* owner;             // passed to onClick
  void* native;            // the backend's widget
};

struct Timer {
  int interval;            // milliseconds
  bool enabled;
  EventHandler onTimer;
  void* owner;             // passed to onTimer
};

struct Window {
  std::string caption;
  int clientWidth, clientHeight;
  uint32_t background;     // red | green << 8 | blue << 16
  Control** controls;      // in tab order
  int controlCount;
  Timer** timers;
  int timerCount;
};

enum class DialogKind : uint8_t { kWarning, kError, kInformation };

// Creates the window and its controls, hidden and centred on the desktop:
// a tool window that still has a taskbar button and an Alt+Tab entry.
// False when the system refuses.
bool CreateToolWindow(Window& window);
// Shows the window and starts the timers that are enabled; a dialog shown
// before this therefore runs no timer handler.
void ShowToolWindow(Window& window);
// Runs the message loop until TerminateApplication.
void RunApplication(Window& window);
void TerminateApplication();
bool ApplicationTerminated();

void SetCaption(Window& window, const std::string& caption);
void SetClientHeight(Window& window, int height);

void SetVisible(Control& control, bool visible);
void SetEnabled(Control& control, bool enabled);
void SetFocus(Control& control);
void SetFontColor(Control& control, uint32_t color);
void SetPosition(Control& control, int position);

void SetTimerEnabled(Timer& timer, bool enabled);

// Shows a dialog with an OK button, modal to the window and titled with its
// caption; returns when it is closed.
void ShowMessageDialog(const Window& owner, DialogKind kind, const std::string& text);
// The hourglass for the whole application, or the normal cursor.
void SetHourglassCursor(bool hourglass);
