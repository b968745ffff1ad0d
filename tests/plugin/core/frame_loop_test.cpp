// The worker thread over the stand-in game, in both builds: start-up, the
// wait for the game, the frame's steps, the menu keys, unloading and the
// suspension of a game thread.
#include <filesystem>
#include <string>

#include "console/console.h"
#include "console/screen_text.h"
#include "core/game_threads.h"
#include "core/kernel.h"
#include "core/loop_state.h"
#include "core/menu.h"
#include "module/module_entry.h"
#include "core/overlay.h"
#include "core/pad.h"
#include "core/vblank.h"
#include "fresh_console.h"
#include "hostgame/game.h"
#include "game/game_version.h"

namespace {

constexpr uint32_t kL1 = PSP_CTRL_LTRIGGER;
constexpr uint32_t kR1 = PSP_CTRL_RTRIGGER;
constexpr uint32_t kUp = PSP_CTRL_UP;
constexpr uint32_t kPlayerHealth = 0x4E4;
const std::string kTitle = "Frobnicator v2.3";

// The kernel's id of a listed thread, by name; 0 when none has it.
int ThreadId(const char* name) {
  int ids[200];
  int count = 0;
  sceKernelGetThreadmanIdList(SCE_KERNEL_TMID_Thread, ids, 200, &count);
  for (int i = 0; i < count; i++) {
    SceKernelThreadInfo info{};
    info.size = sizeof info;
    if (sceKernelReferThreadStatus(ids[i], &info) == 0 && std::string(info.name) == name) return ids[i];
  }
  return 0;
}

std::string Line(int line) {
  sim::ScreenText screen;
  sim::ReadScreenText(&screen);
  return screen.lines[line].text;
}

class FrameLoop : public FreshConsole, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    plan.build = GetParam();
    FreshConsole::SetUp();
  }

  void StartPlugin() { ASSERT_EQ(module_start(0, nullptr), 0); }

  // The menu opens when the plug-in has found the game.
  void RunUntilAttached() {
    for (int frame = 0; frame < 400 && !Menu.menuOpen; frame++) sim::RunFrames(1);
    ASSERT_TRUE(Menu.menuOpen) << "the plug-in did not attach";
  }

  void Hold(uint32_t buttons, int frames = 1) {
    sim::SetPad(buttons);
    sim::RunFrames(frames);
  }

  // A video recording started from its row (slot 11): CROSS brings up the
  // prompt, a second CROSS confirms it.
  void StartRecording() {
    Menu.selected = 11;
    Hold(0);
    for (int press = 0; press < 2; ++press) {
      Hold(PSP_CTRL_CROSS);
      Hold(0);
    }
    ASSERT_TRUE(Loop.videoRecording);
  }
};

INSTANTIATE_TEST_SUITE_P(Builds, FrameLoop, ::testing::Values(1, 2),
                         [](const auto& info) { return "Build" + std::to_string(info.param); });

TEST_P(FrameLoop, WaitsForTheGameThenAttachesWithItsBuild) {
  StartPlugin();
  sim::RunFrames(hostgame::kThreadsAppearFrame - 5);
  EXPECT_EQ(sim::PluginThreadCount(), 1);
  EXPECT_FALSE(Menu.menuOpen);
  EXPECT_EQ(Line(0), "");
  // The threads alone are not enough: the player object must be there too.
  sim::RunFrames(hostgame::kPlayerAppearsFrame - hostgame::kThreadsAppearFrame);
  EXPECT_FALSE(Menu.menuOpen);
  EXPECT_EQ(GameVersion, GetParam());
  RunUntilAttached();
  EXPECT_EQ(GameVersion, GetParam());
  EXPECT_EQ(GameGlobalPointer, hostgame::GameGlobalPointerValue());
  sim::RunFrames(1);
  EXPECT_EQ(Line(0), kTitle);
}

TEST_P(FrameLoop, StartUpCreatesCheatFolders) {
  StartPlugin();
  sim::RunFrames(2);
  EXPECT_TRUE(std::filesystem::is_directory(stick + "/cheats/jxq"));
}

// Cut scenes and loading screens show another buffer: nothing is drawn and no
// cheat is applied, and vehicle code sees no buttons.
TEST_P(FrameLoop, OtherBufferOnDisplaySkipsTheFrame) {
  StartPlugin();
  RunUntilAttached();
  Hold(PSP_CTRL_SQUARE, 2);
  EXPECT_EQ(Pad.gameButtons, PSP_CTRL_SQUARE);
  const uint32_t health = hostgame::PlayerAddress() + kPlayerHealth;
  hostgame::StartCutScene();
  sim::RunFrames(1);
  sim::PokeFloat(health, 10.0f);
  Hold(PSP_CTRL_SQUARE, 3);
  EXPECT_EQ(Pad.gameButtons, 0);
  EXPECT_EQ(sim::PeekFloat(health), 10.0f);
  EXPECT_EQ(Line(0), "");
  hostgame::EndCutScene();
  Hold(PSP_CTRL_SQUARE, 2);
  EXPECT_GT(sim::PeekFloat(health), 10.0f);
  EXPECT_EQ(Pad.gameButtons, PSP_CTRL_SQUARE);
  EXPECT_EQ(Line(0), kTitle);
}

TEST_P(FrameLoop, GameResetSendsItBackToWaiting) {
  StartPlugin();
  RunUntilAttached();
  Hold(kL1);
  Hold(kL1 | kUp);
  Hold(0);
  ASSERT_FALSE(Menu.menuOpen);
  hostgame::ResetGame();
  sim::RunFrames(hostgame::kPlayerAppearsFrame - 5);
  EXPECT_FALSE(Menu.menuOpen);
  EXPECT_EQ(Line(0), "");
  RunUntilAttached();  // shown open again after the new attach
  sim::RunFrames(1);
  EXPECT_EQ(Line(0), kTitle);
}

TEST_P(FrameLoop, L1WithUpOrDownTogglesOncePerChange) {
  StartPlugin();
  RunUntilAttached();
  Hold(kL1, 5);
  EXPECT_TRUE(Menu.menuOpen);
  Hold(kL1 | kUp, 10);
  EXPECT_FALSE(Menu.menuOpen);
  Hold(kL1, 3);
  EXPECT_FALSE(Menu.menuOpen);
  Hold(kL1 | PSP_CTRL_DOWN, 4);
  EXPECT_TRUE(Menu.menuOpen);
  Hold(0);
  Hold(kUp, 3);
  EXPECT_TRUE(Menu.menuOpen);
  sim::RunFrames(1);
  EXPECT_EQ(Line(0), kTitle);
  Hold(kL1 | kUp);
  sim::RunFrames(1);
  EXPECT_EQ(Line(0), "");
}

// The change that completes L1+R1+UP contains L1 with UP, so the menu is
// inverted on the frame the prompt comes up.
TEST_P(FrameLoop, UnloadKeysBringUpPromptAndInvertMenu) {
  StartPlugin();
  RunUntilAttached();
  Hold(kL1 | kR1, 3);
  EXPECT_EQ(Menu.promptState, kNoPrompt);
  Hold(kL1 | kR1 | kUp);
  EXPECT_EQ(Menu.promptState, kUnloadPrompt);
  EXPECT_FALSE(Menu.menuOpen);
  Hold(0);
  EXPECT_EQ(Line(14), std::string(25, ' ') + "Unload?");
  EXPECT_EQ(Line(15), std::string(10, ' ') + "X = Exit Frobnicator  CIRCLE = Cancel");
  Hold(PSP_CTRL_CIRCLE);
  EXPECT_EQ(Menu.promptState, kNoPrompt);
  EXPECT_FALSE(Menu.menuOpen);
  Hold(0);
  EXPECT_EQ(Line(14), "");
}

TEST_P(FrameLoop, UnloadKeysWithMenuClosedOpenIt) {
  StartPlugin();
  RunUntilAttached();
  Hold(kL1 | kUp);
  Hold(0);
  ASSERT_FALSE(Menu.menuOpen);
  Hold(kUp);
  Hold(kUp | kL1 | kR1);
  EXPECT_EQ(Menu.promptState, kUnloadPrompt);
  EXPECT_TRUE(Menu.menuOpen);
}

TEST_P(FrameLoop, UnloadKeysWithAnotherButtonDoNothing) {
  StartPlugin();
  RunUntilAttached();
  Hold(kL1 | kR1 | PSP_CTRL_CROSS, 2);
  Hold(kL1 | kR1 | PSP_CTRL_CROSS | kUp, 3);
  EXPECT_EQ(Menu.promptState, kNoPrompt);
  EXPECT_FALSE(Menu.menuOpen);  // the change still held L1 with UP
}

TEST_P(FrameLoop, CrossOnPromptUnloadsAndThreadEnds) {
  StartPlugin();
  RunUntilAttached();
  ASSERT_EQ(sim::PluginThreadCount(), 1);
  Hold(kL1 | kR1 | kUp);
  Hold(0);
  ASSERT_EQ(Menu.promptState, kUnloadPrompt);
  Hold(PSP_CTRL_CROSS);
  Hold(0, 2);
  EXPECT_EQ(sim::PluginThreadCount(), 0);
  EXPECT_EQ(ThreadId("JXQFrobnicator"), 0);
  EXPECT_EQ(sim::PartitionBlocksInUse(), 0);
  const uint64_t frames = sim::FrameCount();
  sim::RunFrames(10);
  EXPECT_EQ(sim::FrameCount(), frames + 10);
  EXPECT_EQ(Line(0), "");
}

// The recorder slows the game down while it records.
TEST_P(FrameLoop, UnloadDuringRecordingRestoresGameSpeed) {
  StartPlugin();
  RunUntilAttached();
  const uint32_t timeScale = hostgame::BuildAddress(0x08BB3B58);
  StartRecording();
  sim::PokeFloat(timeScale, 0.25f);
  Hold(kL1 | kR1 | kUp);
  Hold(PSP_CTRL_CROSS);
  Hold(0);
  EXPECT_EQ(sim::PluginThreadCount(), 0);
  EXPECT_EQ(sim::PeekFloat(timeScale), 1.0f);
}

TEST_P(FrameLoop, GameGoneEndsRecording) {
  StartPlugin();
  RunUntilAttached();
  StartRecording();
  hostgame::ResetGame();
  sim::RunFrames(2);
  EXPECT_FALSE(Loop.videoRecording);
}

TEST_P(FrameLoop, SuspendsMainThreadAndResumesIt) {
  StartPlugin();
  RunUntilAttached();
  const int mainThread = ThreadId("threadmain");
  EXPECT_TRUE(SetGameThreadSuspended(true, GameGlobalPointer));
  EXPECT_TRUE(sim::ThreadSuspended(mainThread));
  EXPECT_FALSE(sim::ThreadSuspended(ThreadId("mix sound thread")));
  EXPECT_TRUE(SetGameThreadSuspended(false, GameGlobalPointer));
  EXPECT_FALSE(sim::ThreadSuspended(mainThread));
}

// Only the first listed thread with the game's global pointer is suspended,
// even when it is not threadmain.
TEST_P(FrameLoop, SuspendsFirstThreadSharingGlobalPointer) {
  const int early = sim::AddGameThread({"early helper", 0x800040FF, 0x08900000, 0x1000,
                                        hostgame::GameGlobalPointerValue(), 0x30});
  StartPlugin();
  RunUntilAttached();
  EXPECT_TRUE(SetGameThreadSuspended(true, GameGlobalPointer));
  EXPECT_TRUE(sim::ThreadSuspended(early));
  EXPECT_FALSE(sim::ThreadSuspended(ThreadId("threadmain")));
}

TEST_P(FrameLoop, SuspendPrintsKernelErrorsAndGoesOn) {
  StartPlugin();
  RunUntilAttached();
  SetCursorCell(0, 2);
  Overlay.foreground = kWhite;
  sim::InjectFault(sim::Injected::ThreadStatus);
  EXPECT_TRUE(SetGameThreadSuspended(true, GameGlobalPointer));  // the failed read is skipped
  EXPECT_TRUE(sim::ThreadSuspended(ThreadId("threadmain")));
  EXPECT_EQ(Line(2), "80020001 <***");
  sim::InjectFault(sim::Injected::SuspendResume);
  EXPECT_FALSE(SetGameThreadSuspended(false, GameGlobalPointer));
  EXPECT_EQ(Line(2), "80020001 <***  80020001");
  EXPECT_TRUE(sim::ThreadSuspended(ThreadId("threadmain")));
}

TEST_F(FreshConsole, WorkerThreadAsTheKernelListsIt) {
  ASSERT_EQ(module_start(0, nullptr), 0);
  sim::RunFrames(1);
  const int worker = ThreadId("JXQFrobnicator");
  ASSERT_NE(worker, 0);
  SceKernelThreadInfo info{};
  info.size = sizeof info;
  ASSERT_EQ(sceKernelReferThreadStatus(worker, &info), 0);
  EXPECT_EQ(info.initPriority, 24);
  EXPECT_EQ(info.stackSize, 0x4000);
  EXPECT_EQ(info.attr, 0u);
  EXPECT_EQ(module_stop(0, nullptr), 0);
  sim::RunFrames(1);
  EXPECT_EQ(sim::PluginThreadCount(), 1);  // module_stop leaves the thread alone
}

TEST_F(FreshConsole, ThreadCreationFailingLeavesPluginIdle) {
  sim::InjectFault(sim::Injected::ThreadCreate);
  EXPECT_EQ(module_start(0, nullptr), 0);
  sim::RunFrames(3);
  EXPECT_EQ(sim::PluginThreadCount(), 0);
}

TEST_F(FreshConsole, VblankWaitFailingSleepsOneFrameTime) {
  sim::InjectFault(sim::Injected::VblankWait);
  const uint64_t start = sim::NowMicros();
  WaitVblank();
  EXPECT_EQ(sim::NowMicros() - start, 33333u);
  const uint64_t frames = sim::FrameCount();
  WaitVblank();
  EXPECT_EQ(sim::FrameCount(), frames + 1);
}

}  // namespace
