// TForm1's installation: the module onto the memory stick, then the module
// listed in each of DevHook's boot configuration files.
#include "form1.h"

#include <vector>

#include "boot_config.h"
#include "toolkit_files.h"
#include "toolkit_string_list.h"

namespace {

struct BootConfig {
  const char* path;  // below the drive's root
  int progress;      // the progress bar's position once the file is done
};

// One boot configuration per firmware that DevHook emulates, in this order.
constexpr BootConfig kBootConfigs[] = {
    {"dh\\150\\flash0\\kd\\pspbtcnf_game.txt", 2},  {"dh\\150F\\flash0\\kd\\pspbtcnf_game.txt", 3},
    {"dh\\200\\flash0\\kd\\pspbtcnf_game.txt", 4},  {"dh\\250\\flash0\\kd\\pspbtcnf_game.txt", 5},
    {"dh\\260\\flash0\\kd\\pspbtcnf_game.txt", 6},  {"dh\\271\\flash0\\kd\\pspbtcnf_game.txt", 7},
    {"dh\\280\\flash0\\kd\\pspbtcnf_game.txt", 8},  {"dh\\281\\flash0\\kd\\pspbtcnf_game.txt", 9},
    {"dh\\301\\f0\\kd\\pspbtcnf_game_dh.txt", 10}, {"dh\\302\\f0\\kd\\pspbtcnf_game_dh.txt", 10},
};

constexpr size_t kCopyChunk = 64 * 1024;

const char kDriveGone[] =
    "Your PSP is no longer connected, so nothing was installed. "
    "Connect it again and click Install.";

// The module goes to a temporary file first, so a copy that fails, on a
// full stick say, has changed no file there.
const char kFilesUnchanged[] = " The files on your PSP are unchanged.";

// Shows why the installation stopped, and then `after`; the window stays
// open with the button disabled.
bool Fail(const Window& window, const std::string& what, const std::string& path, const char* after = "") {
  SetHourglassCursor(false);
  ShowMessageDialog(window, DialogKind::kError, what + " \"" + path + "\". " + LastErrorText() + after);
  return false;
}

// Copies count bytes from the stream into a new file at path. The bytes go
// to a temporary file first, which is renamed over path when complete; a
// failure names path, the file the user knows, and leaves it as it was.
bool CopyInto(const TForm1& form, FileStream& source, int64_t count, const std::string& path) {
  std::string temporary = TemporaryPathFor(path);
  FileStream target{};
  if (!OpenFileStream(target, temporary, FileMode::kCreate)) {
    return Fail(form.window, "Cannot create file", path, kFilesUnchanged);
  }
  std::vector<uint8_t> chunk(kCopyChunk);
  while (count > 0) {
    size_t want = count < static_cast<int64_t>(chunk.size()) ? static_cast<size_t>(count) : chunk.size();
    if (ReadStream(source, chunk.data(), want) != static_cast<int64_t>(want)) {
      CloseFileStream(target);
      RemoveFile(temporary);
      return Fail(form.window, "Cannot read file", form.executablePath, kFilesUnchanged);
    }
    if (!WriteStream(target, chunk.data(), want)) {
      CloseFileStream(target);
      RemoveFile(temporary);
      return Fail(form.window, "Cannot write file", path, kFilesUnchanged);
    }
    count -= static_cast<int64_t>(want);
  }
  bool flushed = FlushStream(target);
  CloseFileStream(target);
  if (flushed && ReplaceFileWith(temporary, path)) return true;
  RemoveFile(temporary);
  return Fail(form.window, "Cannot write file", path, kFilesUnchanged);
}

bool CopyModule(const TForm1& form, const std::string& path) {
  FileStream source{};
  if (!OpenFileStream(source, form.executablePath, FileMode::kReadDenyWrite)) {
    return Fail(form.window, "Cannot open file", form.executablePath, kFilesUnchanged);
  }
  if (!SeekStream(source, form.executable.moduleOffset)) {
    CloseFileStream(source);
    return Fail(form.window, "Cannot read file", form.executablePath, kFilesUnchanged);
  }
  bool copied = CopyInto(form, source, form.executable.moduleSize, path);
  CloseFileStream(source);
  return copied;
}

}  // namespace

void TForm1::Button1Click() {
  SetHourglassCursor(true);
  SetTimerEnabled(Timer1, false);
  SetTimerEnabled(Timer2, false);
  SetEnabled(Button1, false);
  SetClientHeight(window, kInstallingClientHeight);
  SetVisible(ProgressBar1, true);
  SetPosition(ProgressBar1, 0);

  std::string drive = PSPDrive();
  if (drive.empty()) {
    // Unplugged since the last look: back to waiting for it.
    SetVisible(ProgressBar1, false);
    SetClientHeight(window, kClientHeight);
    SetVisible(Button1, false);
    SetEnabled(Button1, true);
    SetVisible(lblConnect, true);
    SetHourglassCursor(false);
    ShowMessageDialog(window, DialogKind::kWarning, kDriveGone);
    SetTimerEnabled(Timer1, true);
    SetTimerEnabled(Timer2, true);
    return;
  }

  std::string modules = drive + "dh\\kd";
  if (!IsFolder(modules) && !CreateFolder(modules)) {
    Fail(window, "Cannot create folder", modules);
    return;
  }
  if (!CopyModule(*this, modules + "\\jxqfrobnicator.prx")) return;
  SetPosition(ProgressBar1, 1);

  ListedIn = 0;
  for (const BootConfig& config : kBootConfigs) {
    std::string path = drive + config.path;
    if (FileExists(path) && !UpdateConfig(path)) return;
    SetPosition(ProgressBar1, config.progress);
  }

  FinishTicks = 1;
  SetTimerEnabled(Timer3, true);
}

bool TForm1::UpdateConfig(const std::string& path) {
  StringList lines;
  if (!LoadStringList(lines, path)) return Fail(window, "Cannot read file", path);
  const bool listed = EditBootConfig(lines);
  if (!SaveStringList(lines, path)) return Fail(window, "Cannot write file", path);
  if (listed) ++ListedIn;
  return true;
}
