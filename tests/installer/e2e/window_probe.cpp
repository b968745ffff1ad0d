// A Windows tool for the end-to-end test under Wine: it reports what the
// installer's windows show, so the test can wait for them, click with the
// X display's mouse at the right place and read dialog texts.
//
//   window_probe window CAPTION        the installer window's outer rectangle: left top right bottom
//   window_probe button CAPTION TEXT   a visible button's centre: x y
//   window_probe dialog TITLE          the message text, then the OK button's centre: x y
//   window_probe drive ROOT            the drive type of ROOT, e.g. X:\ (2: removable)
//   window_probe dpi CAPTION           the installer window's DPI and DPI awareness
//                                      (0 unaware, 1 system, 2 per monitor)
//   window_probe version FILE          the version information Explorer shows for FILE
//
// Exit status 0 when found, 1 when not (yet) there, 2 on a usage error.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

std::string Narrow(const wchar_t* wide) {
  int size = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
  std::string text(size > 0 ? size - 1 : 0, '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide, -1, text.data(), size, nullptr, nullptr);
  return text;
}

void PrintCentre(HWND hwnd) {
  RECT rect;
  GetWindowRect(hwnd, &rect);
  std::printf("%ld %ld\n", (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
}

struct ButtonSearch {
  const wchar_t* text;
  HWND found;
};

BOOL CALLBACK MatchButton(HWND child, LPARAM parameter) {
  ButtonSearch& search = *reinterpret_cast<ButtonSearch*>(parameter);
  wchar_t className[64], text[256];
  GetClassNameW(child, className, 64);
  GetWindowTextW(child, text, 256);
  if (lstrcmpiW(className, L"Button") == 0 && lstrcmpW(text, search.text) == 0) {
    search.found = child;
    return FALSE;
  }
  return TRUE;
}

// The installer's own window, not a dialog of the same title.
HWND InstallerWindow(const wchar_t* caption) { return FindWindowW(L"TForm1", caption); }

int Window(const wchar_t* caption) {
  HWND hwnd = InstallerWindow(caption);
  if (hwnd == nullptr || !IsWindowVisible(hwnd)) return 1;
  RECT rect;
  GetWindowRect(hwnd, &rect);
  std::printf("%ld %ld %ld %ld\n", rect.left, rect.top, rect.right, rect.bottom);
  return 0;
}

int Button(const wchar_t* caption, const wchar_t* text) {
  HWND hwnd = InstallerWindow(caption);
  if (hwnd == nullptr) return 1;
  ButtonSearch search{text, nullptr};
  EnumChildWindows(hwnd, MatchButton, reinterpret_cast<LPARAM>(&search));
  if (search.found == nullptr || !IsWindowVisible(search.found) || !IsWindowEnabled(search.found)) return 1;
  PrintCentre(search.found);
  return 0;
}

int Dialog(const wchar_t* title) {
  HWND dialog = FindWindowW(L"#32770", title);
  if (dialog == nullptr || !IsWindowVisible(dialog)) return 1;
  constexpr int kMessageText = 0xFFFF;  // the message box's static text
  wchar_t text[1024] = L"";
  GetDlgItemTextW(dialog, kMessageText, text, 1024);
  HWND ok = GetDlgItem(dialog, IDOK);
  if (ok == nullptr) return 1;
  std::printf("%s\n", Narrow(text).c_str());
  PrintCentre(ok);
  return 0;
}

int Drive(const wchar_t* root) {
  std::printf("%u\n", GetDriveTypeW(root));
  return 0;
}

int Dpi(const wchar_t* caption) {
  HWND hwnd = InstallerWindow(caption);
  if (hwnd == nullptr) return 1;
  using GetDpiForWindowCall = UINT(WINAPI*)(HWND);
  using GetWindowAwarenessCall = DPI_AWARENESS_CONTEXT(WINAPI*)(HWND);
  using AwarenessOfCall = DPI_AWARENESS(WINAPI*)(DPI_AWARENESS_CONTEXT);
  HMODULE user32 = GetModuleHandleW(L"user32.dll");
  auto dpiFor = reinterpret_cast<GetDpiForWindowCall>(
      reinterpret_cast<void (*)()>(GetProcAddress(user32, "GetDpiForWindow")));
  auto awarenessContext = reinterpret_cast<GetWindowAwarenessCall>(
      reinterpret_cast<void (*)()>(GetProcAddress(user32, "GetWindowDpiAwarenessContext")));
  auto awarenessOf = reinterpret_cast<AwarenessOfCall>(
      reinterpret_cast<void (*)()>(GetProcAddress(user32, "GetAwarenessFromDpiAwarenessContext")));
  if (dpiFor == nullptr || awarenessContext == nullptr || awarenessOf == nullptr) return 1;
  std::printf("%u %d\n", dpiFor(hwnd), static_cast<int>(awarenessOf(awarenessContext(hwnd))));
  return 0;
}

std::wstring VersionString(void* data, const wchar_t* name) {
  std::wstring path = std::wstring(L"\\StringFileInfo\\040904B0\\") + name;
  wchar_t* value = nullptr;
  UINT length = 0;
  if (!VerQueryValueW(data, path.c_str(), reinterpret_cast<void**>(&value), &length) || length == 0) return L"";
  return value;
}

int Version(const wchar_t* file) {
  DWORD size = GetFileVersionInfoSizeW(file, nullptr);
  if (size == 0) return 1;
  std::string data(size, '\0');
  if (!GetFileVersionInfoW(file, 0, size, data.data())) return 1;
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  if (!VerQueryValueW(data.data(), L"\\", reinterpret_cast<void**>(&fixed), &length) || fixed == nullptr) return 1;
  std::printf("FileVersion %lu.%lu.%lu.%lu\n", fixed->dwFileVersionMS >> 16, fixed->dwFileVersionMS & 0xFFFF,
              fixed->dwFileVersionLS >> 16, fixed->dwFileVersionLS & 0xFFFF);
  for (const wchar_t* name : {L"ProductName", L"FileDescription", L"FileVersion", L"OriginalFilename"}) {
    std::printf("%s: %s\n", Narrow(name).c_str(), Narrow(VersionString(data.data(), name).c_str()).c_str());
  }
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  std::wstring command = argc > 1 ? argv[1] : L"";
  int result = 2;
  if (command == L"window" && argc == 3) result = Window(argv[2]);
  if (command == L"button" && argc == 4) result = Button(argv[2], argv[3]);
  if (command == L"dialog" && argc == 3) result = Dialog(argv[2]);
  if (command == L"drive" && argc == 3) result = Drive(argv[2]);
  if (command == L"dpi" && argc == 3) result = Dpi(argv[2]);
  if (command == L"version" && argc == 3) result = Version(argv[2]);
  if (result == 2) std::fprintf(stderr, "usage: window_probe window|button|dialog|drive|dpi|version ...\n");
  std::fflush(stdout);
  return result;
}
