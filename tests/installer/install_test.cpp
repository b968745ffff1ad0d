// Button1Click and Timer3Timer: the module onto the stick, the boot
// configurations, the progress bar, and what happens when a step fails.
#include "installer_fixture.h"

#include <filesystem>

#include "toolkit_string_list.h"

namespace {

// Drives the installer's window without a screen: a test puts files on a fake stick, clicks
// Install, fires timers by hand, then checks both the form and the bytes on the stick. Ready
// brings the window to the point where Install can be clicked, WriteConfig and Config set up and
// read back boot configurations, and ExpectStoppedWithError checks the state shared by the failure
// cases. The click itself copies the module first and then edits the configurations, while Timer3
// ticks only lead to the closing dialog. Tests that look for that dialog therefore have to fire
// Timer3 themselves.
const char kLoaderConfig[] = "/kd/a.prx\r\nms0:/dh/kd/devhook.prx\r\n/kd/b.prx\r\n";
// The module's line goes directly after DevHook's own line, not at the end, and the other lines
// keep their order and their CRLF endings.
const char kLoaderConfigInstalled[] = "/kd/a.prx\r\nms0:/dh/kd/devhook.prx\r\nms0:/dh/kd/jxqfrobnicator.prx\r\n/kd/b.prx\r\n";

// The content depends only on the size, so a test can call this again to get the expected bytes.
// The i / 251 term keeps the pattern from repeating every 256 bytes: byte 0 is 0, but byte 256 is
// 1792 + 1, which is 1 modulo 256. A block copied from the wrong offset therefore shows up in a
// comparison.
std::vector<uint8_t> SomeModule(size_t size) {
  std::vector<uint8_t> module(size);
  for (size_t i = 0; i < size; i++) module[i] = static_cast<uint8_t>(i * 7 + i / 251);
  return module;
}

class InstallTest : public InstallerTest {
 protected:
  // A connected PSP with DevHook, and the window showing Install.
  void Ready(const std::vector<uint8_t>& module, uint32_t imageEnd = 4608) {
    CreateWithModule(module, imageEnd);
    AddDrive('E', kDriveRemovable, StickKind::kPsp);
    // The drive has to be added before this tick, because it is the Timer1 tick that finds the PSP
    // and shows Install.
    ASSERT_TRUE(FireTimer(form.Timer1));
    ASSERT_TRUE(form.Button1.visible);
  }
  void WriteConfig(const char* path, const std::string& text) { WriteHostFile(OnStick(path), Bytes(text)); }
  std::string Config(const char* path) const {
    std::vector<uint8_t> bytes = ReadHostFile(OnStick(path));
    return std::string(bytes.begin(), bytes.end());
  }
  // The window stays open with the button disabled and nothing more done.
  void ExpectStoppedWithError(const std::string& start) {
    ASSERT_EQ(headless.dialogs.size(), 1u);
    EXPECT_EQ(headless.dialogs[0].kind, DialogKind::kError);
    EXPECT_EQ(headless.dialogs[0].title, "Frobnicator v2.4 Installer");
    // rfind with position 0 can match only at the very start, so this is a prefix test. Whatever
    // text follows the start is left open and is printed when the check fails.
    EXPECT_EQ(headless.dialogs[0].text.rfind(start, 0), 0u) << headless.dialogs[0].text;
    EXPECT_FALSE(headless.terminated);
    EXPECT_FALSE(form.Button1.enabled);
    // A running Timer1 would look for the PSP again, and a running Timer3 would go on to the
    // closing dialog, so both must be off after an error.
    EXPECT_FALSE(form.Timer1.enabled);
    EXPECT_FALSE(form.Timer3.enabled);
    EXPECT_FALSE(headless.hourglass);
  }
};

TEST_F(InstallTest, InstallsAndFinishesFifteenTicksLater) {
  Ready(SomeModule(1000));
  WriteConfig("dh\\150\\flash0\\kd\\pspbtcnf_game.txt", kLoaderConfig);
  WriteConfig("dh\\271\\flash0\\kd\\pspbtcnf_game.txt", kLoaderConfig);
  WriteConfig("dh\\301\\f0\\kd\\pspbtcnf_game_dh.txt", "/kd/devhook.prx #DEVHOOK\r\n");
  WriteConfig("dh\\302\\f0\\kd\\pspbtcnf_game_dh.txt", "/kd/devhook.prx #DEVHOOK\r\n");

  // The copy and all configuration edits happen inside this one click. What follows it up to the
  // Timer3 loop is already final on the stick.
  ASSERT_TRUE(ClickButton(form.Button1));
  // The bar is at 0 before the module is written and at 1 once it is there. The failure tests rely
  // on the same order: a failed module write leaves {0}, a failed first configuration leaves {0,
  // 1}.
  EXPECT_EQ(headless.positions, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 10}));
  EXPECT_EQ(form.window.clientHeight, kInstallingClientHeight);
  EXPECT_TRUE(form.ProgressBar1.visible);
  EXPECT_FALSE(form.Button1.enabled);
  EXPECT_FALSE(form.Timer1.enabled);
  EXPECT_FALSE(form.Timer2.enabled);
  EXPECT_TRUE(form.Timer3.enabled);
  EXPECT_TRUE(headless.hourglass);
  EXPECT_EQ(form.FinishTicks, 1);
  EXPECT_TRUE(headless.dialogs.empty());

  EXPECT_EQ(Config("dh\\150\\flash0\\kd\\pspbtcnf_game.txt"), kLoaderConfigInstalled);
  EXPECT_EQ(Config("dh\\271\\flash0\\kd\\pspbtcnf_game.txt"), kLoaderConfigInstalled);
  // Here DevHook's entry is the last line, so inserting after it means appending to the file.
  EXPECT_EQ(Config("dh\\301\\f0\\kd\\pspbtcnf_game_dh.txt"), "/kd/devhook.prx #DEVHOOK\r\nms0:/dh/kd/jxqfrobnicator.prx\r\n");
  EXPECT_EQ(Config("dh\\302\\f0\\kd\\pspbtcnf_game_dh.txt"), "/kd/devhook.prx #DEVHOOK\r\nms0:/dh/kd/jxqfrobnicator.prx\r\n");
  // A firmware folder that was not on the stick is not created just to hold a configuration.
  EXPECT_FALSE(HostFileExists(OnStick("dh\\200")));

  // Each tick moves the bar by one, from 10 after the click to 10 + 14 = 24. FinishTicks starts at
  // 1 and reaches 16 on the fifteenth tick, which ends the install and leaves the bar where it
  // was.
  for (int tick = 1; tick <= 14; tick++) ASSERT_TRUE(FireTimer(form.Timer3));
  EXPECT_EQ(form.ProgressBar1.position, 24);
  EXPECT_TRUE(headless.dialogs.empty());
  ASSERT_TRUE(FireTimer(form.Timer3));
  EXPECT_EQ(form.ProgressBar1.position, 24);
  EXPECT_EQ(form.FinishTicks, 16);
  EXPECT_FALSE(form.Timer3.enabled);
  EXPECT_FALSE(headless.hourglass);
  ASSERT_EQ(headless.dialogs.size(), 1u);
  EXPECT_EQ(headless.dialogs[0].kind, DialogKind::kInformation);
  EXPECT_EQ(headless.dialogs[0].title, "Frobnicator v2.4 Installer");
  EXPECT_EQ(headless.dialogs[0].text, "Installed Successfuly");
  EXPECT_TRUE(headless.terminated);
}

// The module is the executable's bytes from the end of its program image up
// to the trailer, wherever the image ends.
class ModuleBytesTest : public InstallTest, public ::testing::WithParamInterface<uint32_t> {};

TEST_P(ModuleBytesTest, CopiesExactlyTheModule) {
  std::vector<uint8_t> module = SomeModule(200000);
  Ready(module, GetParam());
  // The file already there is 100000 bytes longer than the new module, so writing over it without
  // cutting it off would leave an old tail and fail the comparison.
  WriteHostFile(OnStick("dh\\kd\\jxqfrobnicator.prx"), SomeModule(300000));
  ASSERT_TRUE(ClickButton(form.Button1));
  EXPECT_EQ(ReadHostFile(OnStick("dh\\kd\\jxqfrobnicator.prx")), module);
  EXPECT_FALSE(HostFileExists(OnStick("dh\\kd\\jxqfrobnicator.prx.tmp")));
  EXPECT_TRUE(headless.dialogs.empty());
}

// With three different image ends, a fixed offset in the installer could be right for one of them
// at most. 70000 is also not a multiple of 512, unlike the other two.
INSTANTIATE_TEST_SUITE_P(ImageEnds, ModuleBytesTest, ::testing::Values(452096u, 4608u, 70000u));

TEST_F(InstallTest, CreatesTheModuleFolderWhenMissing) {
  Ready(SomeModule(10));
  ASSERT_FALSE(HostFileExists(OnStick("dh\\kd")));
  ASSERT_TRUE(ClickButton(form.Button1));
  EXPECT_EQ(ReadHostFile(OnStick("dh\\kd\\jxqfrobnicator.prx")), SomeModule(10));
  // No boot configuration was written for this test, yet the bar still runs to 10: configurations
  // that are absent do not hold up the steps.
  EXPECT_EQ(headless.positions.back(), 10);
}

TEST_F(InstallTest, DriveGoneAtTheClickWarnsAndWaitsAgain) {
  Ready(SomeModule(10));
  // The drive goes away after Ready and no Timer1 tick follows, so Install is still visible and
  // the click has to notice the loss itself.
  headless.drives.clear();
  ASSERT_TRUE(ClickButton(form.Button1));
  ASSERT_EQ(headless.dialogs.size(), 1u);
  EXPECT_EQ(headless.dialogs[0].kind, DialogKind::kWarning);
  EXPECT_EQ(headless.dialogs[0].text,
            "Your PSP is no longer connected, so nothing was installed. Connect it again and click Install.");
  EXPECT_FALSE(headless.terminated);
  EXPECT_FALSE(headless.hourglass);
  // Unlike an error, a lost drive is recoverable: Timer1 looks for the PSP again, Timer2 runs the
  // label's pulse, and the window returns to its waiting layout and height.
  EXPECT_TRUE(form.Timer1.enabled);
  EXPECT_TRUE(form.Timer2.enabled);
  EXPECT_FALSE(form.Timer3.enabled);
  EXPECT_TRUE(form.lblConnect.visible);
  EXPECT_FALSE(form.Button1.visible);
  EXPECT_FALSE(form.ProgressBar1.visible);
  EXPECT_EQ(form.window.clientHeight, kClientHeight);
  EXPECT_FALSE(HostFileExists(OnStick("dh\\kd")));

  // The same form is used again, which shows that the warning left nothing behind that blocks a
  // second attempt.
  AddDrive('E', kDriveRemovable, StickKind::kPsp);
  ASSERT_TRUE(FireTimer(form.Timer1));
  ASSERT_TRUE(ClickButton(form.Button1));
  EXPECT_EQ(ReadHostFile(OnStick("dh\\kd\\jxqfrobnicator.prx")), SomeModule(10));
}

TEST_F(InstallTest, ModuleFolderThatCannotBeCreatedStopsTheInstall) {
  Ready(SomeModule(10));
  WriteConfig("dh\\150\\flash0\\kd\\pspbtcnf_game.txt", kLoaderConfig);
  // A plain file named kd takes the folder's place, so the folder cannot be made.
  WriteHostFile(OnStick("dh\\kd"), Bytes("a file in the way"));
  ASSERT_TRUE(ClickButton(form.Button1));
  ExpectStoppedWithError("Cannot create folder \"E:\\dh\\kd\".");
  EXPECT_EQ(headless.positions, std::vector<int>{0});
  // The configurations come after the module, so a failure this early must leave them without an
  // entry for a module that is not there.
  EXPECT_EQ(Config("dh\\150\\flash0\\kd\\pspbtcnf_game.txt"), kLoaderConfig);
}

// However writing the module fails, the message names the module's file on
// the stick, not the temporary file it is written to first, and the module
// already there is kept whole.
struct ModuleWriteFault {
  const char* name;
  const char* message;      // the start of the error text
  const char* blockingPath; // a folder made on the stick beforehand, or null
  int64_t writeBudget;      // bytes that fit on the stick; -1: no limit
};
// GoogleTest picks this up to print the parameter. Without it a failure would show the struct's
// raw bytes, pointers included.
void PrintTo(const ModuleWriteFault& c, std::ostream* os) { *os << c.name; }

class ModuleWriteFaultTest : public InstallTest, public ::testing::WithParamInterface<ModuleWriteFault> {};

TEST_P(ModuleWriteFaultTest, NamesTheModuleAndKeepsThePreviousOne) {
  Ready(SomeModule(100000));
  WriteHostFile(OnStick("dh\\kd\\jxqfrobnicator.prx"), Bytes("the previous module"));
  WriteConfig("dh\\150\\flash0\\kd\\pspbtcnf_game.txt", kLoaderConfig);
  if (GetParam().blockingPath != nullptr) {
    // The path names a folder inside the .tmp folder, so the .tmp folder exists and is not empty.
    // It can neither be opened as a file nor removed by a plain delete.
    std::filesystem::create_directories(HostFile(OnStick(GetParam().blockingPath)));
  }
  // With 70000 the 100000-byte module breaks off partway, after the temporary file has been
  // started. With -1 only the blocking folder can cause the failure.
  headless.writeBudget = GetParam().writeBudget;
  ASSERT_TRUE(ClickButton(form.Button1));
  ExpectStoppedWithError(GetParam().message);
  EXPECT_EQ(headless.dialogs[0].text.find(".tmp"), std::string::npos) << headless.dialogs[0].text;
  const std::string unchanged = " The files on your PSP are unchanged.";
  // Only the end of the text is compared, since the reason between the file name and this sentence
  // may vary.
  EXPECT_EQ(headless.dialogs[0].text.substr(headless.dialogs[0].text.size() - unchanged.size()), unchanged);
  EXPECT_EQ(headless.positions, std::vector<int>{0});
  EXPECT_EQ(ReadHostFile(OnStick("dh\\kd\\jxqfrobnicator.prx")), Bytes("the previous module"));
  EXPECT_EQ(Config("dh\\150\\flash0\\kd\\pspbtcnf_game.txt"), kLoaderConfig);
}

// A folder where the temporary file goes stands for a file the installer
// may not create, as on a write-protected stick.
INSTANTIATE_TEST_SUITE_P(
    Faults, ModuleWriteFaultTest,
    ::testing::Values(ModuleWriteFault{"CannotCreate", "Cannot create file \"E:\\dh\\kd\\jxqfrobnicator.prx\".",
                                       "dh\\kd\\jxqfrobnicator.prx.tmp\\in the way", -1},
                      ModuleWriteFault{"StickFull", "Cannot write file \"E:\\dh\\kd\\jxqfrobnicator.prx\".",
                                       nullptr, 70000}),
    [](const auto& info) { return info.param.name; });

// No earlier module exists here, so after the failure neither the partial temporary file nor a
// module under its final name may remain.
TEST_F(InstallTest, FailedModuleWriteLeavesNoTemporaryFile) {
  Ready(SomeModule(100000));
  headless.writeBudget = 70000;
  ASSERT_TRUE(ClickButton(form.Button1));
  ExpectStoppedWithError("Cannot write file \"E:\\dh\\kd\\jxqfrobnicator.prx\".");
  EXPECT_FALSE(HostFileExists(OnStick("dh\\kd\\jxqfrobnicator.prx.tmp")));
  EXPECT_FALSE(HostFileExists(OnStick("dh\\kd\\jxqfrobnicator.prx")));
}

// The module is useful only where a boot configuration lists it after
// DevHook's own entry: without one anywhere the last dialog says what was
// done and why the plug-in will not load, instead of reporting success.
struct LoaderEntryCase {
  const char* name;
  const char* config150;  // the 1.50 configuration's text, or null for no file
  const char* config301;
  bool listed;            // some configuration now lists the module
};
void PrintTo(const LoaderEntryCase& c, std::ostream* os) { *os << c.name; }

class LoaderEntryTest : public InstallTest, public ::testing::WithParamInterface<LoaderEntryCase> {};

TEST_P(LoaderEntryTest, SuccessIsReportedOnlyWhenSomeConfigurationListsTheModule) {
  Ready(SomeModule(10));
  if (GetParam().config150) WriteConfig("dh\\150\\flash0\\kd\\pspbtcnf_game.txt", GetParam().config150);
  if (GetParam().config301) WriteConfig("dh\\301\\f0\\kd\\pspbtcnf_game_dh.txt", GetParam().config301);
  ASSERT_TRUE(ClickButton(form.Button1));
  // Fifteen ticks are needed before the closing dialog appears; the click alone shows none.
  for (int tick = 1; tick <= 15; tick++) ASSERT_TRUE(FireTimer(form.Timer3));
  ASSERT_EQ(headless.dialogs.size(), 1u);
  EXPECT_TRUE(headless.terminated);
  // The module is copied in every case, because a missing DevHook entry changes the report and not
  // the copy.
  EXPECT_EQ(ReadHostFile(OnStick("dh\\kd\\jxqfrobnicator.prx")), SomeModule(10));
  if (GetParam().listed) {
    EXPECT_EQ(headless.dialogs[0].kind, DialogKind::kInformation);
    EXPECT_EQ(headless.dialogs[0].text, "Installed Successfuly");
    return;
  }
  EXPECT_EQ(headless.dialogs[0].kind, DialogKind::kWarning);
  EXPECT_EQ(headless.dialogs[0].text,
            "JXQ Frobnicator was copied to dh\\kd\\jxqfrobnicator.prx, but DevHook will not load it: no boot "
            "configuration on your PSP has DevHook's own entry (ms0:/dh/kd/devhook.prx or /kd/devhook.prx #DEVHOOK), "
            "so the plug-in was not added to any. Install DevHook again, then run this installer again.");
}

// In NoneWithTheEntry the upper-case path does not count as DevHook's entry, as letter case
// matters, and a file that already names the module without DevHook's entry does not count as
// listing it. The last case shows that one suitable configuration is enough for success.
INSTANTIATE_TEST_SUITE_P(
    Configurations, LoaderEntryTest,
    ::testing::Values(LoaderEntryCase{"NoConfigurationFile", nullptr, nullptr, false},
                      LoaderEntryCase{"NoneWithTheEntry", "/kd/a.prx\r\nMS0:/DH/KD/DEVHOOK.PRX\r\n",
                                      "ms0:/dh/kd/jxqfrobnicator.prx\r\n", false},
                      LoaderEntryCase{"OneOfTwoWithTheEntry", "/kd/a.prx\r\n", "/kd/devhook.prx #DEVHOOK\r\n", true}),
    [](const auto& info) { return info.param.name; });

// Enter presses Install, but only while it is shown and enabled: not while
// the window waits for the PSP, and not a second time during the install.
TEST_F(InstallTest, EnterPressesInstallOnlyWhileItCanBeClicked) {
  // Ready is not used because the test has to begin with no drive connected.
  CreateWithModule(SomeModule(10));
  ASSERT_TRUE(FireTimer(form.Timer1));
  EXPECT_FALSE(PressEnter(form.window));
  EXPECT_TRUE(headless.positions.empty());

  AddDrive('E', kDriveRemovable, StickKind::kPsp);
  ASSERT_TRUE(FireTimer(form.Timer1));
  EXPECT_EQ(headless.focus, &form.Button1);
  ASSERT_TRUE(PressEnter(form.window));
  EXPECT_EQ(ReadHostFile(OnStick("dh\\kd\\jxqfrobnicator.prx")), SomeModule(10));
  EXPECT_TRUE(form.Timer3.enabled);
  EXPECT_FALSE(PressEnter(form.window));
  // Twelve positions are exactly one install, 0 to 10 and the repeated 10, so the second Enter
  // started nothing.
  EXPECT_EQ(headless.positions.size(), 12u);
}

TEST_F(InstallTest, FailedConfigSaveStopsAndLeavesTheFileWhole) {
  Ready(SomeModule(100));
  WriteConfig("dh\\150\\flash0\\kd\\pspbtcnf_game.txt", kLoaderConfig);
  WriteConfig("dh\\271\\flash0\\kd\\pspbtcnf_game.txt", kLoaderConfig);
  // The module takes 100 bytes and leaves 20, but the first configuration with its new line needs
  // 77, so saving it fails partway.
  headless.writeBudget = 100 + 20;
  ASSERT_TRUE(ClickButton(form.Button1));
  ExpectStoppedWithError("Cannot write file \"E:\\dh\\150\\flash0\\kd\\pspbtcnf_game.txt\".");
  EXPECT_EQ(headless.positions, (std::vector<int>{0, 1}));
  EXPECT_EQ(Config("dh\\150\\flash0\\kd\\pspbtcnf_game.txt"), kLoaderConfig);
  EXPECT_FALSE(HostFileExists(OnStick("dh\\150\\flash0\\kd\\pspbtcnf_game.txt.tmp")));
  // The 1.50 configuration is saved before this one, and the first failure ends the run, so this
  // file is never changed.
  EXPECT_EQ(Config("dh\\271\\flash0\\kd\\pspbtcnf_game.txt"), kLoaderConfig);
}

}  // namespace
