// The Win32 window: one tool window whose labels are painted on its client
// area, with a push button and a progress bar as child windows and the
// timers as window-message timers.
#include <windows.h>
#include <commctrl.h>

#include "toolkit.h"
#include "toolkit_win32_text.h"

namespace {

constexpr DWORD kStyle = WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = WS_EX_TOOLWINDOW;
constexpr int kFontHeight = -11;  // Verdana 8 points

struct Win32State {
  Window* window;
  HWND hwnd;
  HFONT font;
  HFONT boldFont;
  HBRUSH background;
  bool timersRunning;  // timers start once the window is shown
  bool hourglass;
  bool terminated;
};

Win32State state;

COLORREF ToColorRef(uint32_t color) { return RGB(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF); }

RECT RectOf(const Bounds& bounds) {
  return RECT{bounds.left, bounds.top, bounds.left + bounds.width, bounds.top + bounds.height};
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
      int index = LOWORD(wParam) - 1;
      if (HIWORD(wParam) != BN_CLICKED || index < 0 || index >= state.window->controlCount) break;
      Control& button = *state.window->controls[index];
      if (button.onClick != nullptr && button.enabled) button.onClick(button.owner);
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
  RECT r = RectOf(control.bounds);
  HWND child;
  if (control.kind == ControlKind::kButton) {
    child = CreateWindowExW(0, L"BUTTON", Widen(control.text).c_str(),
                            WS_CHILD | WS_TABSTOP | BS_PUSHBUTTON | visible, r.left, r.top, r.right - r.left,
                            r.bottom - r.top, state.hwnd, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                            GetModuleHandleW(nullptr), nullptr);
  } else {
    child = CreateWindowExW(0, PROGRESS_CLASSW, L"", WS_CHILD | PBS_SMOOTH | visible, r.left, r.top,
                            r.right - r.left, r.bottom - r.top, state.hwnd,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
    if (child != nullptr) {
      SendMessageW(child, PBM_SETRANGE32, 0, control.maximum);
      SendMessageW(child, PBM_SETPOS, static_cast<WPARAM>(control.position), 0);
    }
  }
  if (child != nullptr) SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(state.font), FALSE);
  return child;
}

HFONT CreateVerdana(int weight) {
  return CreateFontW(kFontHeight, 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                     CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, L"Verdana");
}

SIZE OuterSize(int clientWidth, int clientHeight) {
  RECT rect{0, 0, clientWidth, clientHeight};
  AdjustWindowRectEx(&rect, kStyle, FALSE, kExStyle);
  return SIZE{rect.right - rect.left, rect.bottom - rect.top};
}

}  // namespace

bool CreateToolWindow(Window& window) {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_PROGRESS_CLASS};
  InitCommonControlsEx(&controls);
  HINSTANCE instance = GetModuleHandleW(nullptr);
  state.window = &window;
  state.background = CreateSolidBrush(ToColorRef(window.background));
  state.font = CreateVerdana(FW_NORMAL);
  state.boldFont = CreateVerdana(FW_BOLD);

  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = WindowProcedure;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
  windowClass.hbrBackground = state.background;
  windowClass.lpszClassName = L"TForm1";
  if (RegisterClassExW(&windowClass) == 0) return false;

  SIZE size = OuterSize(window.clientWidth, window.clientHeight);
  int left = (GetSystemMetrics(SM_CXSCREEN) - size.cx) / 2;
  int top = (GetSystemMetrics(SM_CYSCREEN) - size.cy) / 2;
  state.hwnd = CreateWindowExW(kExStyle, L"TForm1", Widen(window.caption).c_str(), kStyle, left, top, size.cx,
                               size.cy, nullptr, nullptr, instance, nullptr);
  if (state.hwnd == nullptr) return false;
  for (int i = 0; i < window.controlCount; i++) {
    Control& control = *window.controls[i];
    if (control.kind == ControlKind::kLabel) continue;
    control.native = CreateChild(control, i + 1);
    if (control.native == nullptr) return false;
  }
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

void ShowMessageDialog(DialogKind kind, const std::string& text) {
  const wchar_t* title = L"Information";
  UINT icon = MB_ICONINFORMATION;
  if (kind == DialogKind::kWarning) {
    title = L"Warning";
    icon = MB_ICONWARNING;
  } else if (kind == DialogKind::kError) {
    title = L"Error";
    icon = MB_ICONERROR;
  }
  MessageBoxW(state.hwnd, Widen(text).c_str(), title, MB_OK | icon);
}

void SetHourglassCursor(bool hourglass) {
  state.hourglass = hourglass;
  SetCursor(LoadCursor(nullptr, hourglass ? IDC_WAIT : IDC_ARROW));
}
