// The installer's start: the window, then the message loop. Nothing is read
// from the command line.
#include <windows.h>

#include "form1.h"

namespace {
TForm1 form;  // the one window, for the whole run
}

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  InitForm1(form);
  if (!CreateToolWindow(form.window)) return 1;
  form.FormCreate();
  if (ApplicationTerminated()) return 0;
  ShowToolWindow(form.window);
  RunApplication(form.window);
  return 0;
}
