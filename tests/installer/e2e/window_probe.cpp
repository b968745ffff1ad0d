// A Windows tool for the end-to-end test under Wine: it reports what the
// installer's windows show, so the test can wait for them, click with the
// X display's mouse at the right place and read dialog texts.
//
//   window_probe window CAPTION        outer rectangle: left top right bottom
//   window_probe button CAPTION TEXT   a visible button's centre: x y
//   window_probe dialog TITLE          the message text, then the OK button's centre: x y
//   window_probe drive ROOT            the drive type of ROOT, e.g. X:\ (2: removable)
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

int Window(const wchar_t* caption) {
  HWND hwnd = FindWindowW(nullptr, caption);
  if (hwnd == nullptr || !IsWindowVisible(hwnd)) return 1;
  RECT rect;
  GetWindowRect(hwnd, &rect);
  std::printf("%ld %ld %ld %ld\n", rect.left, rect.top, rect.right, rect.bottom);
  return 0;
}

int Button(const wchar_t* caption, const wchar_t* text) {
  HWND hwnd = FindWindowW(nullptr, caption);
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

}  // namespace

int wmain(int argc, wchar_t** argv) {
  std::wstring command = argc > 1 ? argv[1] : L"";
  int result = 2;
  if (command == L"window" && argc == 3) result = Window(argv[2]);
  if (command == L"button" && argc == 4) result = Button(argv[2], argv[3]);
  if (command == L"dialog" && argc == 3) result = Dialog(argv[2]);
  if (command == L"drive" && argc == 3) result = Drive(argv[2]);
  if (result == 2) std::fprintf(stderr, "usage: window_probe window|button|dialog|drive ...\n");
  std::fflush(stdout);
  return result;
}
