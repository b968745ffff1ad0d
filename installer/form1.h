// The installer's window, TForm1: it waits for a PSP with DevHook on its
// memory stick, and on a click of Install writes the module it carries to
// dh\kd\jxqfrobnicator.prx and lists it in DevHook's boot configurations.
#pragma once

#include <string>

#include "executable_layout.h"
#include "toolkit.h"

struct TForm1 {
  Window window;
  Control Label1;
  Control lblConnect;
  Control Button1;
  Control ProgressBar1;
  Timer Timer1;       // looks for the PSP every second
  Timer Timer2;       // the colour pulse of lblConnect
  Timer Timer3;       // the final seconds after the installation
  int PulseStep;      // 1 to 20, the step of the colour pulse
  int FinishTicks;    // counts the final seconds; 1 when the installation is done
  int ListedIn;       // boot configurations that list the module after DevHook's entry
  ExecutableLayout executable;  // where the module lies in the installer's own file
  std::string executablePath;
  Control* tabOrder[4];
  Timer* timers[3];

  void FormCreate();
  void Timer1Timer();
  void Timer2Timer();
  void Button1Click();
  void Timer3Timer();
  // The root of the PSP's drive, such as "E:\", or an empty text.
  std::string PSPDrive();
  // Edits one boot configuration file, counting it in ListedIn when it has
  // DevHook's entry; false (the error shown) on failure.
  bool UpdateConfig(const std::string& path);
  static bool IsFolder(const std::string& path);
};

// Lays the window and its controls out, stopped and hidden as at the start,
// and wires the handlers. The form must stay where it is from then on.
void InitForm1(TForm1& form);

// Window sizes: the progress bar lies below the first client height.
constexpr int kClientHeight = 115;
constexpr int kInstallingClientHeight = 137;
