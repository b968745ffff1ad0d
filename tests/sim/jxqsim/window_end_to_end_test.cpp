// jxqsim's window end to end, in a virtual X display of the test's own:
// jxqsim started without arguments opens its window with the keys in its
// title, shows the console's display doubled, takes keys from xdotool as the
// pad (Q+Up closes and opens the menu, Down reaches the sample cheats), and
// ends cleanly, removing its memory stick, on Escape, on the window
// manager's close and when the display goes away. Each state's picture is
// saved under window-e2e/ in the build folder for review. Skipped where Xvfb
// or xdotool is missing.
//
// GoogleTest's and the console's headers come before Xlib's, whose None and
// DisplayWidth macros would otherwise swallow names of theirs.
#include <gtest/gtest.h>

#include "console/console.h"
#include "harness/harness.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "keyboard_pad.h"
#include "program_run.h"
#include "sample_names.h"
#include "screen_lines.h"
#include "snapshot.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kWindowWidth = 960, kWindowHeight = 544;
constexpr uint32_t kDecodeBuffer = 0x04178000;  // where the test's own console holds the halved picture
constexpr auto kPatience = std::chrono::seconds(30);
const std::string kTitleLine = "Frobnicator v2.3";

bool OnPath(const char* program) {
  const char* path = std::getenv("PATH");
  std::istringstream folders(path != nullptr ? path : "");
  for (std::string folder; std::getline(folders, folder, ':');) {
    if (!folder.empty() && access((fs::path(folder) / program).c_str(), X_OK) == 0) return true;
  }
  return false;
}

// Starts `argv` with `extraEnv` added to this process's environment; its
// output goes to `outputFile` when one is given. 0 when it cannot start.
pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv,
            const std::string& outputFile, const std::vector<int>& closeInChild = {}) {
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  auto nameOf = [](const std::string& entry) { return entry.substr(0, entry.find('=')); };
  std::vector<std::string> envText(extraEnv);
  for (char** e = environ; *e != nullptr; ++e) {
    bool replaced = false;
    for (const std::string& extra : extraEnv) replaced |= nameOf(extra) == nameOf(*e);
    if (!replaced) envText.push_back(*e);
  }
  std::vector<char*> env;
  for (std::string& e : envText) env.push_back(e.data());
  env.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  for (int fd : closeInChild) posix_spawn_file_actions_addclose(&actions, fd);
  if (!outputFile.empty()) {
    posix_spawn_file_actions_addopen(&actions, 1, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
  }
  pid_t pid = 0;
  if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), env.data()) != 0) pid = 0;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// The exit code once the process ends, or -1 when it has not ended in time.
int WaitForExit(pid_t pid, std::chrono::milliseconds patience) {
  auto until = Clock::now() + patience;
  do {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  } while (Clock::now() < until);
  return -1;
}

// A protocol error (a window gone between listing and reading it) is the
// test's to notice, not the end of the test program.
int KeepXError(Display*, XErrorEvent*) { return 0; }

struct Ending {
  const char* what;
  int exitCode;
  const char* says;  // in jxqsim's output
};

void PrintTo(const Ending& ending, std::ostream* out) { *out << ending.what; }

class WindowEndToEnd : public testing::Test {
 protected:
  void SetUp() override {
    if (!OnPath("Xvfb") || !OnPath("xdotool")) GTEST_SKIP() << "Xvfb and xdotool are needed for the window end to end";
    std::string pattern = (fs::temp_directory_path() / "jxq-window-e2e-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    jxqsimTemp = folder + "/tmp";
    fs::create_directories(jxqsimTemp);
    fs::create_directories(JXQSIM_SCREENSHOTS);
    // A console of its own, whose memory holds the grabbed window for decoding.
    ASSERT_TRUE(harness::Boot({.memoryStick = folder}));
    StartXvfb();
  }

  void TearDown() override {
    if (jxqsim > 0) {
      kill(jxqsim, SIGKILL);
      waitpid(jxqsim, nullptr, 0);
    }
    if (display != nullptr) XCloseDisplay(display);
    StopXvfb();
    harness::Shutdown();
    if (!folder.empty()) fs::remove_all(folder);
  }

  // Xvfb picks a free display and writes its number to the pipe once it takes clients.
  void StartXvfb() {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    xvfb = Spawn({"Xvfb", "-displayfd", std::to_string(ready[1]), "-screen", "0", "1024x600x24", "-nolisten", "tcp"}, {},
                 folder + "/xvfb.log", {ready[0]});
    close(ready[1]);
    ASSERT_GT(xvfb, 0);
    std::string number;
    pollfd wait{ready[0], POLLIN, 0};
    char c = 0;
    while (poll(&wait, 1, 20000) == 1 && read(ready[0], &c, 1) == 1 && c != '\n') number += c;
    close(ready[0]);
    ASSERT_FALSE(number.empty()) << "Xvfb did not come up";
    displayName = ":" + number;
    XSetErrorHandler(KeepXError);
    display = XOpenDisplay(displayName.c_str());
    ASSERT_NE(display, nullptr) << displayName;
  }

  void StopXvfb() {
    if (xvfb <= 0) return;
    kill(xvfb, SIGTERM);
    waitpid(xvfb, nullptr, 0);
    xvfb = 0;
  }

  void StartJxqsim() {
    jxqsim = Spawn(ProgramWords(JXQSIM_PROGRAM), {"DISPLAY=" + displayName, "TMPDIR=" + jxqsimTemp}, folder + "/jxqsim.log");
    ASSERT_GT(jxqsim, 0);
  }

  std::string JxqsimOutput() {
    std::ifstream in(folder + "/jxqsim.log");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // The top-level window whose title starts with "jxqsim", once it can be seen.
  Window FindWindow() {
    auto until = Clock::now() + kPatience;
    while (Clock::now() < until) {
      Window root = DefaultRootWindow(display), parent = 0, *children = nullptr;
      unsigned count = 0;
      Window found = 0;
      if (XQueryTree(display, root, &root, &parent, &children, &count) != 0) {
        for (unsigned i = 0; i < count && found == 0; ++i) {
          char* name = nullptr;
          XWindowAttributes attributes;
          if (XFetchName(display, children[i], &name) != 0 && name != nullptr) {
            if (std::strncmp(name, "jxqsim", 6) == 0 && XGetWindowAttributes(display, children[i], &attributes) != 0 &&
                attributes.map_state == IsViewable) {
              found = children[i];
              title = name;
              width = attributes.width;
              height = attributes.height;
            }
            XFree(name);
          }
        }
        if (children != nullptr) XFree(children);
      }
      if (found != 0) return found;
      if (WaitForExit(jxqsim, std::chrono::milliseconds(100)) >= 0) {
        jxqsim = 0;
        ADD_FAILURE() << "jxqsim ended without a window:\n" << JxqsimOutput();
        return 0;
      }
    }
    ADD_FAILURE() << "no jxqsim window appeared:\n" << JxqsimOutput();
    return 0;
  }

  // The window's picture, halved into the test's own console display, its
  // overlay text decoded and its 2x2 blocks of more than one colour
  // counted; false when the window's picture cannot be read.
  bool Grab(Window window, jxqsim::ScreenLines* text) {
    XImage* image = XGetImage(display, window, 0, 0, kWindowWidth, kWindowHeight, AllPlanes, ZPixmap);
    if (image == nullptr) return false;
    const int red = __builtin_ctzl(image->red_mask), green = __builtin_ctzl(image->green_mask),
              blue = __builtin_ctzl(image->blue_mask);
    unevenBlocks = 0;
    for (int y = 0; y < sim::kScreenHeight; ++y) {
      for (int x = 0; x < sim::kScreenWidth; ++x) {
        unsigned long pixel = XGetPixel(image, 2 * x, 2 * y);
        if (XGetPixel(image, 2 * x + 1, 2 * y) != pixel || XGetPixel(image, 2 * x, 2 * y + 1) != pixel ||
            XGetPixel(image, 2 * x + 1, 2 * y + 1) != pixel) {
          ++unevenBlocks;
        }
        uint32_t word = static_cast<uint32_t>((pixel >> red) & 0xFF) | static_cast<uint32_t>((pixel >> green) & 0xFF) << 8 |
                        static_cast<uint32_t>((pixel >> blue) & 0xFF) << 16;
        sim::Poke32(kDecodeBuffer + static_cast<uint32_t>(y * 512 + x) * 4, word);
      }
    }
    XDestroyImage(image);
    jxqsim::ReadScreenLines(text);
    return true;
  }

  // Grabs the window until `holds` says the picture is the one awaited.
  bool AwaitScreen(Window window, const std::function<bool(const jxqsim::ScreenLines&)>& holds) {
    auto until = Clock::now() + kPatience;
    while (Clock::now() < until) {
      jxqsim::ScreenLines text;
      if (Grab(window, &text) && holds(text)) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }

  // The halved picture last grabbed, for review.
  void Save(const char* name) {
    std::string error;
    EXPECT_TRUE(jxqsim::WriteSnapshot(std::string(JXQSIM_SCREENSHOTS) + "/" + name, &error)) << error;
  }

  // Pixels of one colour (red, green, blue) in the picture last grabbed.
  int Count(uint32_t red, uint32_t green, uint32_t blue) {
    int count = 0;
    const uint32_t word = red | green << 8 | blue << 16;
    for (uint32_t i = 0; i < 512u * sim::kScreenHeight; ++i) count += (sim::Peek32(kDecodeBuffer + i * 4) & 0xFFFFFF) == word;
    return count;
  }

  void Xdotool(const std::vector<std::string>& arguments) {
    std::vector<std::string> argv = {"xdotool"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    pid_t pid = Spawn(argv, {"DISPLAY=" + displayName}, folder + "/xdotool.log");
    ASSERT_GT(pid, 0);
    ASSERT_EQ(WaitForExit(pid, std::chrono::seconds(20)), 0) << "xdotool " << arguments[0];
  }

  // Keys held down together for a few frames, then let go in reverse order.
  void Chord(const std::vector<std::string>& keys) {
    for (const std::string& key : keys) Xdotool({"keydown", key});
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    for (auto key = keys.rbegin(); key != keys.rend(); ++key) Xdotool({"keyup", *key});
  }

  // Starts jxqsim and waits for its window with the plug-in's menu on it.
  Window StartAndAwaitMenu() {
    StartJxqsim();
    Window window = FindWindow();
    if (window == 0) return 0;
    Xdotool({"windowfocus", "--sync", std::to_string(window)});
    if (!AwaitScreen(window, [](const jxqsim::ScreenLines& t) { return t.lines[0] == kTitleLine; })) {
      ADD_FAILURE() << "the plug-in's menu never showed:\n" << JxqsimOutput();
      return 0;
    }
    return window;
  }

  // jxqsim ended with `ending` and left no memory stick behind.
  void ExpectEnded(const Ending& ending) {
    int code = WaitForExit(jxqsim, std::chrono::seconds(20));
    if (code >= 0) jxqsim = 0;
    std::string output = JxqsimOutput();
    EXPECT_EQ(code, ending.exitCode) << ending.what << ":\n" << output;
    EXPECT_NE(output.find(ending.says), std::string::npos) << ending.what << ":\n" << output;
    EXPECT_EQ(output.find("fault"), std::string::npos) << output;
    EXPECT_TRUE(fs::is_empty(jxqsimTemp)) << ending.what << ": the run's memory stick was left in " << jxqsimTemp;
  }

  std::string folder, jxqsimTemp, displayName;
  pid_t xvfb = 0, jxqsim = 0;
  Display* display = nullptr;
  std::string title;
  int width = 0, height = 0;
  int unevenBlocks = 0;
};

bool ShowsLine(const jxqsim::ScreenLines& text, const std::string& line) {
  for (const std::string& shown : text.lines) {
    if (shown.find(line) != std::string::npos) return true;
  }
  return false;
}

TEST_F(WindowEndToEnd, TheWindowShowsTheDisplayDoubledAndTheKeysAreThePad) {
  Window window = StartAndAwaitMenu();
  ASSERT_NE(window, 0u);
  EXPECT_EQ(title, jxqsim::kKeyboardPadTitle);
  EXPECT_EQ(width, kWindowWidth);
  EXPECT_EQ(height, kWindowHeight);
  jxqsim::ScreenLines text;
  ASSERT_TRUE(Grab(window, &text));
  Save("1-menu-open.png");
  EXPECT_EQ(unevenBlocks, 0) << "every console pixel is a 2x2 block";
  EXPECT_GT(Count(0xF0, 0x80, 0x20), 80) << "the parked car's orange, channels in place";
  EXPECT_GT(Count(0xFF, 0xFF, 0x00), 10) << "the player's yellow";

  Chord({"q", "Up"});
  ASSERT_TRUE(AwaitScreen(window, [](const jxqsim::ScreenLines& t) { return t.lines[0].empty(); })) << "L1+UP closes the menu";
  Save("2-menu-closed.png");
  Chord({"q", "Up"});
  ASSERT_TRUE(AwaitScreen(window, [](const jxqsim::ScreenLines& t) { return t.lines[0] == kTitleLine; })) << "and opens it";

  // DOWN held runs past the first page's last row to the User Cheats page.
  Xdotool({"keydown", "Down"});
  bool reached = AwaitScreen(window, [](const jxqsim::ScreenLines& t) { return ShowsLine(t, "Go to Cheat Maker"); });
  Xdotool({"keyup", "Down"});
  ASSERT_TRUE(reached) << "DOWN reaches the User Cheats page";
  ASSERT_TRUE(Grab(window, &text));
  Save("3-user-cheats.png");
  const std::vector<std::string> names = SampleCheatNames();
  ASSERT_FALSE(names.empty());
  for (const std::string& name : names) EXPECT_TRUE(ShowsLine(text, "OFF " + name)) << name;

  Xdotool({"key", "Escape"});
  ExpectEnded({"Escape", 0, "running in the window"});
}

class WindowEndings : public WindowEndToEnd, public testing::WithParamInterface<Ending> {};

TEST_P(WindowEndings, JxqsimEndsCleanly) {
  const Ending& ending = GetParam();
  Window window = StartAndAwaitMenu();
  ASSERT_NE(window, 0u);
  if (ending.exitCode == 0) {
    XEvent close{};
    close.xclient.type = ClientMessage;
    close.xclient.window = window;
    close.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    close.xclient.format = 32;
    close.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    close.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &close);
    XFlush(display);
  } else {
    XCloseDisplay(display);
    display = nullptr;
    StopXvfb();
  }
  ExpectEnded(ending);
}

INSTANTIATE_TEST_SUITE_P(Endings, WindowEndings,
                         testing::Values(Ending{"the window manager closes the window", 0, "running in the window"},
                                         Ending{"the display goes away", 1, "the connection to the display broke"}),
                         [](const testing::TestParamInfo<Ending>& info) {
                           return info.param.exitCode == 0 ? "WindowClosed" : "DisplayLost";
                         });

}  // namespace
