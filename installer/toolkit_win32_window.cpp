// The Win32 window: one tool window whose labels are painted on its client
// area, with a push button and a progress bar as child windows and the
// timers as window-message timers. The layout is scaled to the DPI of the
// monitor the window is on, and laid out again when that changes.
#include <windows.h>
#include <commctrl.h>

#include "toolkit.h"
#include "toolkit_win32_text.h"

namespace {

constexpr DWORD kStyle = WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
// A tool window's border, but with a taskbar button and an Alt+Tab entry,
// so that it and its dialogs are not lost behind other windows.
constexpr DWORD kExStyle = WS_EX_TOOLWINDOW | WS_EX_APPWINDOW;
constexpr int kFontHeight = -11;  // Verdana 8 points at 96 DPI
constexpr int kBaseDpi = 96;
// Child window ids: the control's index plus this, clear of IDOK and
// IDCANCEL, which the dialog keyboard handling sends on its own.
constexpr int kFirstControlId = 100;
constexpr WORD kIconId = 1;  // in the resource script

// Present from Windows 10 version 1607 on; looked up so that the program
// still starts on older systems, which lay out at the system DPI.
using GetDpiForWindowCall = UINT(WINAPI*)(HWND);
using AdjustWindowRectExForDpiCall = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);

struct Win32State {
  Window* window;
  HWND hwnd;
  int dpi;  // of the monitor the window is on
  HFONT font;
  HFONT boldFont;
  HICON smallIcon;
  HICON largeIcon;
  HBRUSH background;
  GetDpiForWindowCall getDpiForWindow;
  AdjustWindowRectExForDpiCall adjustWindowRectExForDpi;
  bool timersRunning;  // timers start once the window is shown
  bool hourglass;
  bool terminated;
};

Win32State state;

COLORREF ToColorRef(uint32_t color) { return RGB(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF); }

int Scaled(int pixels) { return MulDiv(pixels, state.dpi, kBaseDpi); }

// Both edges are scaled, not the size, so that nothing that ends inside the
// client area at 96 DPI ends outside it at another DPI.
RECT RectOf(const Bounds& bounds) {
  return RECT{Scaled(bounds.left), Scaled(bounds.top), Scaled(bounds.left + bounds.width),
              Scaled(bounds.top + bounds.height)};
}

int SystemDpi() {
  HDC screen = GetDC(nullptr);
  int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : kBaseDpi;
}

int WindowDpi(HWND hwnd) {
  UINT dpi = state.getDpiForWindow != nullptr ? state.getDpiForWindow(hwnd) : 0;
  return dpi > 0 ? static_cast<int>(dpi) : SystemDpi();
}

void PaintLabels(HDC dc) {
  SetBkMode(dc, TRANSPARENT);
  for (int i = 0; i < state.window->controlCount; i++) {
    const Control& label = *state.window->controls[i];
    if (label.kind != ControlKind::kLabel || !label.visible) continue;
    RECT rect = RectOf(label.bounds);
    if (!label.transparent) FillRect(dc, &rect, state.background);
    SelectObject(dc, label.bold ? state.boldFont : state.font);
    SetTextColor(dc, ToColorRef(label.fontColor));
    UINT format = DT_NOPREFIX | (label.centred ? DT_CENTER : DT_LEFT) | (label.wordWrap ? DT_WORDBREAK : 0);
    std::wstring text = Widen(label.text);
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rect, format);
  }
}

void RepaintLabel(const Control& label) {
  RECT rect = RectOf(label.bounds);
  InvalidateRect(state.hwnd, &rect, TRUE);
}

void ArmTimer(int index, const Timer& timer) {
  if (timer.enabled) {
    SetTimer(state.hwnd, static_cast<UINT_PTR>(index + 1), static_cast<UINT>(timer.interval), nullptr);
  } else {
    KillTimer(state.hwnd, static_cast<UINT_PTR>(index + 1));
  }
}

// The button a click or Enter reaches: a visible and enabled one.
Control* PressableButton(int index) {
  if (index < 0 || index >= state.window->controlCount) return nullptr;
  Control& button = *state.window->controls[index];
  bool pressable = button.kind == ControlKind::kButton && button.onClick != nullptr && button.visible &&
                   button.enabled;
  return pressable ? &button : nullptr;
}

// What the dialog keyboard handling asks for when Enter is pressed: the
// default button's id while it can be pressed, else none.
LRESULT DefaultButtonId() {
  for (int i = 0; i < state.window->controlCount; i++) {
    Control* button = PressableButton(i);
    if (button != nullptr && button->isDefault) return MAKELRESULT(kFirstControlId + i, DC_HASDEFID);
  }
  return 0;
}

HFONT CreateVerdana(int weight) {
  return CreateFontW(Scaled(kFontHeight), 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                     CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, L"Verdana");
}

HICON LoadIconSized(int size) {
  return static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kIconId), IMAGE_ICON, size,
                                       size, LR_DEFAULTCOLOR));
}

SIZE OuterSize(int clientWidth, int clientHeight) {
  RECT rect{0, 0, Scaled(clientWidth), Scaled(clientHeight)};
  if (state.adjustWindowRectExForDpi != nullptr) {
    state.adjustWindowRectExForDpi(&rect, kStyle, FALSE, kExStyle, static_cast<UINT>(state.dpi));
  } else {
    AdjustWindowRectEx(&rect, kStyle, FALSE, kExStyle);
  }
  return SIZE{rect.right - rect.left, rect.bottom - rect.top};
}

// Fonts, icons and child windows for the current DPI. The old fonts and
// icons go once nothing uses them any more.
void ApplyDpi() {
  HFONT oldFont = state.font, oldBoldFont = state.boldFont;
  HICON oldSmallIcon = state.smallIcon, oldLargeIcon = state.largeIcon;
  state.font = CreateVerdana(FW_NORMAL);
  state.boldFont = CreateVerdana(FW_BOLD);
  state.smallIcon = LoadIconSized(Scaled(16));
  state.largeIcon = LoadIconSized(Scaled(32));
  SendMessageW(state.hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(state.smallIcon));
  SendMessageW(state.hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(state.largeIcon));
  for (int i = 0; i < state.window->controlCount; i++) {
    const Control& control = *state.window->controls[i];
    if (control.native == nullptr) continue;
    HWND child = static_cast<HWND>(control.native);
    RECT r = RectOf(control.bounds);
    SetWindowPos(child, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
    SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(state.font), TRUE);
  }
  if (oldFont != nullptr) DeleteObject(oldFont);
  if (oldBoldFont != nullptr) DeleteObject(oldBoldFont);
  if (oldSmallIcon != nullptr) DestroyIcon(oldSmallIcon);
  if (oldLargeIcon != nullptr) DestroyIcon(oldLargeIcon);
  InvalidateRect(state.hwnd, nullptr, TRUE);
}

LRESULT CALLBACK WindowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(hwnd, &paint);
      PaintLabels(dc);
      EndPaint(hwnd, &paint);
      return 0;
    }
    case WM_TIMER: {
      int index = static_cast<int>(wParam) - 1;
      if (index < 0 || index >= state.window->timerCount) break;
      Timer& timer = *state.window->timers[index];
      if (timer.enabled) timer.onTimer(timer.owner);
      return 0;
    }
    case WM_COMMAND: {
      if (HIWORD(wParam) != BN_CLICKED) break;
      Control* button = PressableButton(LOWORD(wParam) - kFirstControlId);
      if (button != nullptr) button->onClick(button->owner);
      return 0;
    }
    case DM_GETDEFID:
      return DefaultButtonId();
    case WM_DPICHANGED: {
      // Moved to a monitor of another DPI: lay out anew in the rectangle
      // the system suggests.
      state.dpi = HIWORD(wParam);
      const RECT& suggested = *reinterpret_cast<const RECT*>(lParam);
      SIZE size = OuterSize(state.window->clientWidth, state.window->clientHeight);
      SetWindowPos(hwnd, nullptr, suggested.left, suggested.top, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
      ApplyDpi();
      return 0;
    }
    case WM_SETCURSOR:
      if (!state.hourglass) break;
      SetCursor(LoadCursor(nullptr, IDC_WAIT));
      return TRUE;
    case WM_DESTROY:
      TerminateApplication();
      return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

HWND CreateChild(const Control& control, int id) {
  DWORD visible = control.visible ? WS_VISIBLE : 0;
  HMENU menuId = reinterpret_cast<HMENU>(static_cast<INT_PTR>(id));
  HWND child;
  if (control.kind == ControlKind::kButton) {
    DWORD kind = control.isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
    child = CreateWindowExW(0, L"BUTTON", Widen(control.text).c_str(), WS_CHILD | WS_TABSTOP | kind | visible, 0, 0,
                            0, 0, state.hwnd, menuId, GetModuleHandleW(nullptr), nullptr);
  } else {
    child = CreateWindowExW(0, PROGRESS_CLASSW, L"", WS_CHILD | PBS_SMOOTH | visible, 0, 0, 0, 0, state.hwnd,
                            menuId, GetModuleHandleW(nullptr), nullptr);
    if (child != nullptr) {
      SendMessageW(child, PBM_SETRANGE32, 0, control.maximum);
      SendMessageW(child, PBM_SETPOS, static_cast<WPARAM>(control.position), 0);
    }
  }
  return child;
}

}  // namespace

bool CreateToolWindow(Window& window) {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_PROGRESS_CLASS | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  HINSTANCE instance = GetModuleHandleW(nullptr);
  HMODULE user32 = GetModuleHandleW(L"user32.dll");
  state.getDpiForWindow = reinterpret_cast<GetDpiForWindowCall>(
      reinterpret_cast<void (*)()>(GetProcAddress(user32, "GetDpiForWindow")));
  state.adjustWindowRectExForDpi = reinterpret_cast<AdjustWindowRectExForDpiCall>(
      reinterpret_cast<void (*)()>(GetProcAddress(user32, "AdjustWindowRectExForDpi")));
  state.window = &window;
  state.background = CreateSolidBrush(ToColorRef(window.background));

  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = WindowProcedure;
  windowClass.hInstance = instance;
  windowClass.hIcon = LoadIconSized(GetSystemMetrics(SM_CXICON));
  windowClass.hIconSm = LoadIconSized(GetSystemMetrics(SM_CXSMICON));
  windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
  windowClass.hbrBackground = state.background;
  windowClass.lpszClassName = L"TForm1";
  if (RegisterClassExW(&windowClass) == 0) return false;

  // Made first at no size, so that the DPI is the one of the monitor the
  // window shows on; then laid out and centred at that DPI.
  state.hwnd = CreateWindowExW(kExStyle, L"TForm1", Widen(window.caption).c_str(), kStyle, 0, 0, 0, 0, nullptr,
                               nullptr, instance, nullptr);
  if (state.hwnd == nullptr) return false;
  state.dpi = WindowDpi(state.hwnd);
  for (int i = 0; i < window.controlCount; i++) {
    Control& control = *window.controls[i];
    if (control.kind == ControlKind::kLabel) continue;
    control.native = CreateChild(control, kFirstControlId + i);
    if (control.native == nullptr) return false;
  }
  ApplyDpi();
  SIZE size = OuterSize(window.clientWidth, window.clientHeight);
  int left = (GetSystemMetrics(SM_CXSCREEN) - size.cx) / 2;
  int top = (GetSystemMetrics(SM_CYSCREEN) - size.cy) / 2;
  SetWindowPos(state.hwnd, nullptr, left, top, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
  return true;
}

void ShowToolWindow(Window& window) {
  ShowWindow(state.hwnd, SW_SHOWNORMAL);
  UpdateWindow(state.hwnd);
  state.timersRunning = true;
  for (int i = 0; i < window.timerCount; i++) ArmTimer(i, *window.timers[i]);
}

void RunApplication(Window&) {
  MSG message;
  while (!state.terminated && GetMessageW(&message, nullptr, 0, 0) > 0) {
    // The dialog keyboard handling: Enter presses the default button, Tab
    // and Space work on the controls.
    if (IsDialogMessageW(state.hwnd, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

void TerminateApplication() {
  if (state.terminated) return;
  state.terminated = true;
  PostQuitMessage(0);
}

bool ApplicationTerminated() { return state.terminated; }

void SetCaption(Window& window, const std::string& caption) {
  window.caption = caption;
  SetWindowTextW(state.hwnd, Widen(caption).c_str());
}

void SetClientHeight(Window& window, int height) {
  window.clientHeight = height;
  SIZE size = OuterSize(window.clientWidth, height);
  SetWindowPos(state.hwnd, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void SetVisible(Control& control, bool visible) {
  control.visible = visible;
  if (control.kind == ControlKind::kLabel) {
    RepaintLabel(control);
  } else {
    ShowWindow(static_cast<HWND>(control.native), visible ? SW_SHOW : SW_HIDE);
  }
}

void SetEnabled(Control& control, bool enabled) {
  control.enabled = enabled;
  if (control.native != nullptr) EnableWindow(static_cast<HWND>(control.native), enabled);
}

void SetFocus(Control& control) {
  if (control.native != nullptr) ::SetFocus(static_cast<HWND>(control.native));
}

void SetFontColor(Control& control, uint32_t color) {
  control.fontColor = color;
  if (control.kind == ControlKind::kLabel) RepaintLabel(control);
}

void SetPosition(Control& control, int position) {
  control.position = position;
  SendMessageW(static_cast<HWND>(control.native), PBM_SETPOS, static_cast<WPARAM>(position), 0);
}

void SetTimerEnabled(Timer& timer, bool enabled) {
  if (timer.enabled == enabled) return;
  timer.enabled = enabled;
  if (!state.timersRunning) return;
  for (int i = 0; i < state.window->timerCount; i++) {
    if (state.window->timers[i] == &timer) ArmTimer(i, timer);
  }
}

void ShowMessageDialog(const Window& owner, DialogKind kind, const std::string& text) {
  UINT icon = MB_ICONINFORMATION;
  if (kind == DialogKind::kWarning) icon = MB_ICONWARNING;
  if (kind == DialogKind::kError) icon = MB_ICONERROR;
  MessageBoxW(state.hwnd, Widen(text).c_str(), Widen(owner.caption).c_str(), MB_OK | icon);
}

void SetHourglassCursor(bool hourglass) {
  state.hourglass = hourglass;
  SetCursor(LoadCursor(nullptr, hourglass ? IDC_WAIT : IDC_ARROW));
}
