/*
 * Runs the plug-in in a simulated console for the capture tests and reads back the picture, the
 * screen text and the files it leaves. StartPlugin has to come first: it boots the chosen game
 * build, starts the plug-in and runs frames until it has attached. RestartPlugin then unloads it
 * through its own menu and attaches it again. Two free functions derive a white level from a
 * picture and scale colours by it.
 */
#include "capture_console.h"

#include <fstream>
#include <iterator>

#include "console/console.h"
#include "console/screen_text.h"
#include "core/kernel.h"
#include "core/loop_state.h"
#include "core/menu.h"
#include "harness/harness.h"
#include "hostgame/game.h"

namespace {

constexpr int kAttachFrames = 2000;  // the game's boot, its threads, the player, the attach
constexpr uint32_t kGameDisplay = 0x04178000;
constexpr int kStride = 512;

// Returns 0 when no thread has this name. Threads whose status cannot be read are passed over.
int ThreadId(const char* name) {
  int ids[64];
  int count = 0;
  sceKernelGetThreadmanIdList(SCE_KERNEL_TMID_Thread, ids, 64, &count);
  for (int i = 0; i < count; ++i) {
    SceKernelThreadInfo info{};
    info.size = sizeof info;
    if (sceKernelReferThreadStatus(ids[i], &info) >= 0 && std::string(info.name) == name) return ids[i];
  }
  return 0;
}

}  // namespace

void CaptureConsole::TearDown() {
  // Adds a failure without leaving the function, so the base teardown still runs after a fault.
  if (sim::Faulted()) ADD_FAILURE() << sim::FaultReport();
  ConsoleTest::TearDown();
}

void CaptureConsole::StartPlugin(int gameBuild) {
  build = gameBuild;
  ASSERT_TRUE(harness::StartGame(build));
  harness::StartPlugin(harness::PluginStart::Thread);
  RunUntilAttached();
}

void CaptureConsole::RestartPlugin() {
  // The triggers are held first and Up is added to them, which opens the unload prompt; Cross then
  // confirms it.
  Hold(PSP_CTRL_LTRIGGER | PSP_CTRL_RTRIGGER);
  Hold(PSP_CTRL_LTRIGGER | PSP_CTRL_RTRIGGER | PSP_CTRL_UP);
  Hold(0);
  ASSERT_EQ(Menu.promptState, kUnloadPrompt);
  Press(PSP_CTRL_CROSS);
  Hold(0, 2);
  // All plug-in threads must have ended before the next start, or two copies would run side by
  // side.
  ASSERT_EQ(sim::PluginThreadCount(), 0);
  harness::StartPlugin(harness::PluginStart::Thread);
  RunUntilAttached();
}

// The menu opens on the attach; the first processed frame ends after it.
void CaptureConsole::RunUntilAttached() {
  for (int frame = 0; frame < kAttachFrames && !(Menu.menuOpen && !Loop.firstFrame); ++frame) sim::RunFrames(1);
  // Checked before the attach, so a crash shows its fault report and not just the message that the
  // plug-in did not attach.
  ASSERT_FALSE(sim::Faulted()) << sim::FaultReport();
  ASSERT_TRUE(Menu.menuOpen && !Loop.firstFrame) << "the plug-in did not attach";
}

void CaptureConsole::Select(int slot) {
  Menu.selected = slot;
  Hold(0);
}

uint32_t CaptureConsole::At(uint32_t build1Address) const { return hostgame::BuildAddress(build1Address); }

bool CaptureConsole::MainThreadSuspended() const { return sim::ThreadSuspended(ThreadId("threadmain")); }

Picture CaptureConsole::ReadPicture() const {
  Picture picture(kWidth * kHeight);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      // Rows are 512 pixels apart in memory but packed to kWidth in the result. Pixel (1, 2) is
      // read at 0x04178000 + 1025 * 4 = 0x04179004. The mask drops the top byte and leaves three
      // colour bytes.
      picture[y * kWidth + x] = sim::Peek32(kGameDisplay + static_cast<uint32_t>(x + kStride * y) * 4) & 0xFFFFFF;
    }
  }
  return picture;
}

std::string CaptureConsole::Line(int line) const {
  sim::ScreenText screen;
  sim::ReadScreenText(&screen);
  return screen.lines[line].text;
}

// Each line is searched by itself, so text that runs over a line end is not found; AllText joins
// the lines without a separator for that.
bool CaptureConsole::ScreenShows(const std::string& text) const {
  sim::ScreenText screen;
  sim::ReadScreenText(&screen);
  for (const sim::ScreenLine& line : screen.lines) {
    if (std::string(line.text).find(text) != std::string::npos) return true;
  }
  return false;
}

std::string CaptureConsole::AllText() const {
  sim::ScreenText screen;
  sim::ReadScreenText(&screen);
  std::string text;
  for (const sim::ScreenLine& line : screen.lines) text += line.text;
  return text;
}

std::string CaptureConsole::HostFile(const std::string& consolePath) const {
  char host[1024];
  return sim::HostPath(consolePath.c_str(), host, sizeof host) ? std::string(host) : std::string();
}

std::vector<uint8_t> CaptureConsole::FileBytes(const std::string& consolePath) const {
  // A path that cannot be mapped gives an empty name, which fails to open, so the result is empty
  // just as for a missing file.
  std::ifstream in(HostFile(consolePath), std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Samples 34 rows of 60 pixels, 2040 in all, and lowers the threshold until at least 612 of them,
// 30 percent, have a larger channel sum. 768 lies above the largest sum, 765, so the search starts
// with none. A black picture ends at -3, where every sample counts.
int ReferenceWhiteLevel(const Picture& picture) {
  int threshold = 768;
  for (;;) {
    int count = 0;
    for (int y = 271; y >= 7; y -= 8) {
      for (int x = 0; x <= 472; x += 8) {
        const uint32_t c = picture[y * kWidth + x];
        count += static_cast<int>((c & 0xFF) + ((c >> 8) & 0xFF) + ((c >> 16) & 0xFF)) > threshold;
      }
    }
    if (count >= 612) break;
    threshold -= 3;
  }
  const int a = threshold / 3;
  // Goes half way from the threshold's average to 256 and adds 15: a threshold of 300 gives 100 +
  // 78 + 15 = 193. Black gives 142, and white gives 270, capped at 255.
  const int level = a + (256 - a) / 2 + 15;
  return level < 255 ? level : 255;
}

uint32_t Brighten(uint32_t colour, int whiteLevel) {
  uint32_t result = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    // A channel of 100 at level 193 becomes 25600 / 193 = 132, rounded down; larger results stop
    // at 255. whiteLevel must not be 0, and ReferenceWhiteLevel returns at least 142.
    const int scaled = static_cast<int>((colour >> shift) & 0xFF) * 256 / whiteLevel;
    result |= static_cast<uint32_t>(scaled < 255 ? scaled : 255) << shift;
  }
  return result;
}
