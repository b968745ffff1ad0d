// TForm1's start, its timers and the search for the PSP's drive.
#include "form1.h"

#include <algorithm>

#include "toolkit_drives.h"
#include "toolkit_files.h"

namespace {

// lblConnect's font colour by PulseStep: white to dark grey and back.
constexpr uint32_t kPulseColors[20] = {
    0xFFFFFF, 0xEEEEEE, 0xDDDDDD, 0xCCCCCC, 0xBBBBBB, 0xAAAAAA, 0x999999, 0x888888, 0x777777, 0x666666,
    0x555555, 0x666666, 0x777777, 0x888888, 0x999999, 0xAAAAAA, 0xBBBBBB, 0xCCCCCC, 0xDDDDDD, 0xEEEEEE,
};

constexpr int kLastFinishTick = 16;

const char kNotListed[] =
    "JXQ Frobnicator was copied to dh\\kd\\jxqfrobnicator.prx, but DevHook will not load it: no boot "
    "configuration on your PSP has DevHook's own entry (ms0:/dh/kd/devhook.prx or /kd/devhook.prx #DEVHOOK), "
    "so the plug-in was not added to any. Install DevHook again, then run this installer again.";

const char kDevHookMissing[] =
    "DevHook was not found on your PSP. You must download and install DevHook to use this module.";

void Refuse(const Window& window, const std::string& text) {
  ShowMessageDialog(window, DialogKind::kError, text);
  TerminateApplication();
}

}  // namespace

void TForm1::FormCreate() {
  PulseStep = 1;
  executablePath = OwnExecutablePath();
  FileStream stream{};
  if (!OpenFileStream(stream, executablePath, FileMode::kReadDenyWrite)) {
    Refuse(window, "Cannot open file \"" + executablePath + "\". " + LastErrorText());
    return;
  }
  int64_t size = StreamSize(stream);
  uint8_t head[kImageHeadSize];
  uint8_t trailer[kTrailerSize];
  // A count of zero or below is passed on as length 0, which ReadExecutableLayout answers with
  // kNotProgramImage.
  int64_t headLength = ReadStream(stream, head, sizeof head);
  // The size test comes first so that the seek offset cannot be negative. A failed seek or a short
  // read also leaves hasTrailer false, and the half-filled buffer is then never handed on.
  bool hasTrailer = size >= static_cast<int64_t>(kTrailerSize) &&
                    SeekStream(stream, size - static_cast<int64_t>(kTrailerSize)) &&
                    ReadStream(stream, trailer, sizeof trailer) == static_cast<int64_t>(sizeof trailer);
  CloseFileStream(stream);
  LayoutFault fault = ReadExecutableLayout(head, headLength > 0 ? static_cast<size_t>(headLength) : 0, size,
                                           hasTrailer ? trailer : nullptr, executable);
  if (fault != LayoutFault::kNone) {
    Refuse(window, LayoutFaultText(fault));
    return;
  }
  SetCaption(window, "Frobnicator v" + executable.version + " Installer");
}

// Timer1 keeps running in the first two branches, so plugging in or removing the PSP switches the
// form between prompt and button at a later tick.
void TForm1::Timer1Timer() {
  std::string drive = PSPDrive();
  if (drive.empty()) {
    SetVisible(lblConnect, true);
    SetVisible(Button1, false);
    SetTimerEnabled(Timer2, true);
  } else if (IsFolder(drive + "dh")) {
    SetVisible(lblConnect, false);
    SetVisible(Button1, true);
    SetFocus(Button1);
    SetTimerEnabled(Timer2, false);
  } else {
    // Stopped before the message is shown, so that no further tick repeats the check and shows it
    // again.
    SetTimerEnabled(Timer1, false);
    ShowMessageDialog(window, DialogKind::kWarning, kDevHookMissing);
    TerminateApplication();
  }
}

void TForm1::Timer2Timer() {
  PulseStep++;
  // PulseStep stays within 1 to 20: after 20 it becomes 21 and wraps to 1, which picks
  // kPulseColors[0].
  if (PulseStep == 21) PulseStep = 1;
  SetFontColor(lblConnect, kPulseColors[PulseStep - 1]);
}

void TForm1::Timer3Timer() {
  FinishTicks++;
  SetPosition(ProgressBar1, std::min(ProgressBar1.position + 1, ProgressBar1.maximum));
  if (FinishTicks != kLastFinishTick) return;
  SetTimerEnabled(Timer3, false);
  SetHourglassCursor(false);
  // Without DevHook's entry in any boot configuration nothing loads the
  // module, so that is no success to report.
  if (ListedIn > 0) {
    ShowMessageDialog(window, DialogKind::kInformation, "Installed Successfuly");
  } else {
    ShowMessageDialog(window, DialogKind::kWarning, kNotListed);
  }
  TerminateApplication();
}

// Walks the drive list character by character; colons, backslashes and terminators are skipped as
// non-letters, so "E:\" yields the single root for E. The first match wins, and an empty string
// means none.
std::string TForm1::PSPDrive() {
  char drives[200] = {};
  // The system call returns the size it needs when the buffer is too small, so the length is
  // capped to keep the loop inside drives.
  uint32_t length = std::min<uint32_t>(LogicalDriveStrings(sizeof drives, drives), sizeof drives);
  for (uint32_t i = 0; i < length; i++) {
    char letter = drives[i];
    char lower = (letter >= 'A' && letter <= 'Z') ? static_cast<char>(letter - 'A' + 'a') : letter;
    if (lower < 'a' || lower > 'z') continue;
    std::string root = std::string(1, letter) + ":\\";
    if (DriveType(root) != kDriveRemovable) continue;
    FailCriticalErrorsQuietly();
    if (lower == 'a') continue;
    if (IsFolder(root + "PSP\\SAVEDATA")) return root;
  }
  return "";
}

bool TForm1::IsFolder(const std::string& path) {
  uint32_t attributes = FileAttributes(path);
  // The invalid value has every bit set, the directory bit included, so without the first test a
  // missing path would count as a folder.
  return attributes != kInvalidFileAttributes && (attributes & kFileAttributeDirectory) != 0;
}
