// PSPDrive and Timer1Timer: which drive counts as the PSP, and the window's
// states while the installer waits for it.
#include "installer_fixture.h"

namespace {

struct DriveSetup {
  char letter;
  uint32_t type;
  StickKind kind;
};

// The expected root is the drive's letter exactly as listed, followed by ":\", or an empty string
// when no drive counts as the PSP.
struct DriveCase {
  const char* name;
  std::vector<DriveSetup> drives;  // in the system's order
  const char* root;
};
void PrintTo(const DriveCase& c, std::ostream* os) { *os << c.name; }

class PspDriveTest : public InstallerTest, public ::testing::WithParamInterface<DriveCase> {};

TEST_P(PspDriveTest, FindsTheFirstRemovablePspOtherThanA) {
  // AddDrive appends to headless.drives, so the order in the case is the order in which PSPDrive
  // is given the drives.
  for (const DriveSetup& drive : GetParam().drives) AddDrive(drive.letter, drive.type, drive.kind);
  // FormCreate has not run here: the search needs just the laid out form and the list of drives.
  EXPECT_EQ(form.PSPDrive(), GetParam().root);
  // Looking for a folder on a drive without a medium can make Windows ask for a disk. The count
  // must stay 0, also for the empty card reader listed ahead of the PSP.
  EXPECT_EQ(headless.criticalErrorBoxes, 0);
}

constexpr uint32_t kRemovable = kDriveRemovable;
constexpr uint32_t kCdRom = 5;

// Drives refused for their letter or type carry the full PSP folders, so nothing but letter or
// type can be the reason. With G listed before E the answer is G:\, which shows that the first
// match in list order wins and not the lowest letter.
INSTANTIATE_TEST_SUITE_P(
    Drives, PspDriveTest,
    ::testing::Values(
        DriveCase{"NoDrives", {}, ""},
        DriveCase{"DriveANeverUsed", {{'A', kRemovable, StickKind::kPsp}}, ""},
        DriveCase{"LowerCaseANeverUsed", {{'a', kRemovable, StickKind::kPsp}}, ""},
        DriveCase{"FixedDriveNeverUsed", {{'C', kDriveFixed, StickKind::kPsp}}, ""},
        DriveCase{"CdRomNeverUsed", {{'D', kCdRom, StickKind::kPsp}}, ""},
        DriveCase{"RemovableWithoutSaveData", {{'E', kRemovable, StickKind::kPlain}}, ""},
        DriveCase{"PspBehindAAndFixed",
                  {{'A', kRemovable, StickKind::kPsp}, {'C', kDriveFixed, StickKind::kPsp}, {'E', kRemovable, StickKind::kPsp}},
                  "E:\\"},
        DriveCase{"FirstOfTwoPspsWins", {{'E', kRemovable, StickKind::kPsp}, {'F', kRemovable, StickKind::kPsp}}, "E:\\"},
        DriveCase{"SystemOrderNotLetterOrder", {{'G', kRemovable, StickKind::kPsp}, {'E', kRemovable, StickKind::kPsp}}, "G:\\"},
        DriveCase{"LetterAsListed", {{'f', kRemovable, StickKind::kPsp}}, "f:\\"},
        DriveCase{"PspWithoutDevHookStillFound", {{'E', kRemovable, StickKind::kPspNoDevHook}}, "E:\\"},
        DriveCase{"EmptyCardReaderAsksForNoDisk", {{'D', kRemovable, StickKind::kNoMedium}, {'E', kRemovable, StickKind::kPsp}},
                  "E:\\"}),
    [](const auto& info) { return info.param.name; });

TEST_F(InstallerTest, SaveDataAsAFileIsNoPsp) {
  AddDrive('E', kDriveRemovable, StickKind::kPlain);
  // The name exists but is a file. A check for mere existence would take this stick for a PSP.
  WriteHostFile("driveE/PSP/SAVEDATA", Bytes("not a folder"));
  EXPECT_EQ(form.PSPDrive(), "");
}

TEST_F(InstallerTest, WaitsWhileNoPspIsConnected) {
  CreateWithModule(Bytes("module"));
  AddDrive('E', kDriveRemovable, StickKind::kPlain);
  // Switched off first, so the check below proves that the tick turns the pulse on and not that it
  // was already running.
  SetTimerEnabled(form.Timer2, false);
  ASSERT_TRUE(FireTimer(form.Timer1));
  EXPECT_TRUE(form.lblConnect.visible);
  EXPECT_FALSE(form.Button1.visible);
  EXPECT_TRUE(form.Timer2.enabled);
  EXPECT_TRUE(form.Timer1.enabled);
  EXPECT_TRUE(headless.dialogs.empty());
}

// Timer1 keeps running while Install is shown, because its next tick is what notices that the
// drive has gone. The pulse of Timer2 stops and starts together with the label it colours.
TEST_F(InstallerTest, OffersInstallWhenDevHookIsThereAndFallsBackWhenUnplugged) {
  CreateWithModule(Bytes("module"));
  AddDrive('E', kDriveRemovable, StickKind::kPsp);
  ASSERT_TRUE(FireTimer(form.Timer1));
  EXPECT_FALSE(form.lblConnect.visible);
  EXPECT_TRUE(form.Button1.visible);
  EXPECT_EQ(headless.focus, &form.Button1);
  EXPECT_FALSE(form.Timer2.enabled);
  EXPECT_TRUE(form.Timer1.enabled);

  // Unplugging is no error: the window goes back to waiting without a dialog.
  headless.drives.clear();
  ASSERT_TRUE(FireTimer(form.Timer1));
  EXPECT_TRUE(form.lblConnect.visible);
  EXPECT_FALSE(form.Button1.visible);
  EXPECT_TRUE(form.Timer2.enabled);
  EXPECT_TRUE(headless.dialogs.empty());
}

TEST_F(InstallerTest, WarnsAndEndsWhenDevHookIsMissing) {
  CreateWithModule(Bytes("module"));
  // The stick has the save data folder but no dh, so it is found as a PSP and fails only the
  // DevHook check.
  AddDrive('E', kDriveRemovable, StickKind::kPspNoDevHook);
  ASSERT_TRUE(FireTimer(form.Timer1));
  // With Timer1 stopped, no further tick can find the same stick and repeat the warning.
  EXPECT_FALSE(form.Timer1.enabled);
  ASSERT_EQ(headless.dialogs.size(), 1u);
  EXPECT_EQ(headless.dialogs[0].kind, DialogKind::kWarning);
  EXPECT_EQ(headless.dialogs[0].text,
            "DevHook was not found on your PSP. You must download and install DevHook to use this module.");
  EXPECT_TRUE(headless.terminated);
}

}  // namespace
