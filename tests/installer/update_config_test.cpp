// UpdateConfig: the module listed once, right after DevHook's first entry,
// every line ending in CR LF, and the file never left half written.
#include "installer_fixture.h"

#include <filesystem>

#include "toolkit_string_list.h"

namespace {

// Both constants name the same file. kPath is what the installer is given and what its messages
// quote; kHostPath is the place below the test's folder where the fixture reads and writes it.
const char kPath[] = "E:\\dh\\150\\flash0\\kd\\pspbtcnf_game.txt";
const char kHostPath[] = "driveE/dh/150/flash0/kd/pspbtcnf_game.txt";

// Both texts are compared byte for byte, so each line end is part of the case.
struct ConfigCase {
  const char* name;
  std::string before;
  std::string after;
};
void PrintTo(const ConfigCase& c, std::ostream* os) { *os << c.name; }

class UpdateConfigTest : public InstallerTest, public ::testing::WithParamInterface<ConfigCase> {
 protected:
  void SetUp() override {
    // The base SetUp must come first: it clears the headless state, which would drop the drive
    // again, and it creates the folder in which AddDrive makes driveE.
    InstallerTest::SetUp();
    AddDrive('E', kDriveRemovable, StickKind::kPsp);
  }
  std::string Saved() const {
    std::vector<uint8_t> bytes = ReadHostFile(kHostPath);
    return std::string(bytes.begin(), bytes.end());
  }
};

TEST_P(UpdateConfigTest, EditsTheFile) {
  WriteHostFile(kHostPath, Bytes(GetParam().before));
  ASSERT_TRUE(form.UpdateConfig(kPath));
  EXPECT_EQ(Saved(), GetParam().after);
  EXPECT_TRUE(headless.dialogs.empty());
  // The ending .tmp belongs to the temporary file of a save; none may be left after a successful
  // one.
  EXPECT_FALSE(HostFileExists(std::string(kHostPath) + ".tmp"));
}

// The second run meets the module line that the first one added. It has to end with that one line
// again and not with two, so a repeated install does no harm to the file.
TEST_P(UpdateConfigTest, RunningTwiceChangesNothingMore) {
  WriteHostFile(kHostPath, Bytes(GetParam().before));
  ASSERT_TRUE(form.UpdateConfig(kPath));
  ASSERT_TRUE(form.UpdateConfig(kPath));
  EXPECT_EQ(Saved(), GetParam().after);
}

// Entries match as whole lines and by case: a leading blank, a trailing blank or capitals make a
// different line, which is kept. Old module lines go even when no DevHook entry is there to put
// the new one after, as in CapitalLettersAreNotDevHook. In MixedEndingsAndEmptyLines the LF, CR
// LF, CR, LF and LF each end one line, giving five lines, three of them empty; the module makes
// six.
INSTANTIATE_TEST_SUITE_P(
    Configs, UpdateConfigTest,
    ::testing::Values(
        ConfigCase{"AfterDevHook",
                   "/kd/a.prx\r\nms0:/dh/kd/devhook.prx\r\n/kd/b.prx\r\n",
                   "/kd/a.prx\r\nms0:/dh/kd/devhook.prx\r\nms0:/dh/kd/jxqfrobnicator.prx\r\n/kd/b.prx\r\n"},
        ConfigCase{"TwoOldModuleLinesBecomeOne",
                   "ms0:/dh/kd/jxqfrobnicator.prx\r\n/kd/a.prx\r\nms0:/dh/kd/devhook.prx\r\nms0:/dh/kd/jxqfrobnicator.prx\r\n/kd/b.prx\r\n",
                   "/kd/a.prx\r\nms0:/dh/kd/devhook.prx\r\nms0:/dh/kd/jxqfrobnicator.prx\r\n/kd/b.prx\r\n"},
        ConfigCase{"OlderProductEntryRemoved",
                   "ms0:/dh/kd/devhook.prx\r\nms0:/dh/kd/frobnicator.prx\r\n/kd/b.prx\r\n",
                   "ms0:/dh/kd/devhook.prx\r\nms0:/dh/kd/jxqfrobnicator.prx\r\n/kd/b.prx\r\n"},
        ConfigCase{"FirmwareStyleEntry",
                   "/kd/a.prx\r\n/kd/devhook.prx #DEVHOOK\r\n/kd/b.prx\r\n",
                   "/kd/a.prx\r\n/kd/devhook.prx #DEVHOOK\r\nms0:/dh/kd/jxqfrobnicator.prx\r\n/kd/b.prx\r\n"},
        ConfigCase{"OnlyTheFirstDevHookEntry",
                   "ms0:/dh/kd/devhook.prx\r\n/kd/b.prx\r\n/kd/devhook.prx #DEVHOOK\r\n",
                   "ms0:/dh/kd/devhook.prx\r\nms0:/dh/kd/jxqfrobnicator.prx\r\n/kd/b.prx\r\n/kd/devhook.prx #DEVHOOK\r\n"},
        ConfigCase{"CapitalLettersAreNotDevHook",
                   "MS0:/DH/KD/DEVHOOK.PRX\r\nms0:/dh/kd/jxqfrobnicator.prx\r\n",
                   "MS0:/DH/KD/DEVHOOK.PRX\r\n"},
        ConfigCase{"NoDevHookEntry",
                   "/kd/a.prx\r\nms0:/dh/kd/frobnicator.prx\r\n/kd/b.prx\r\n",
                   "/kd/a.prx\r\n/kd/b.prx\r\n"},
        ConfigCase{"NearMissesAreKept",
                   " ms0:/dh/kd/jxqfrobnicator.prx\r\nms0:/dh/kd/JXQFrobnicator.prx\r\nms0:/dh/kd/devhook.prx \r\n",
                   " ms0:/dh/kd/jxqfrobnicator.prx\r\nms0:/dh/kd/JXQFrobnicator.prx\r\nms0:/dh/kd/devhook.prx \r\n"},
        ConfigCase{"LineFeedsOnly",
                   "/kd/a.prx\nms0:/dh/kd/devhook.prx\n/kd/b.prx\n",
                   "/kd/a.prx\r\nms0:/dh/kd/devhook.prx\r\nms0:/dh/kd/jxqfrobnicator.prx\r\n/kd/b.prx\r\n"},
        ConfigCase{"CarriageReturnsOnly",
                   "/kd/a.prx\rms0:/dh/kd/devhook.prx\r/kd/b.prx\r",
                   "/kd/a.prx\r\nms0:/dh/kd/devhook.prx\r\nms0:/dh/kd/jxqfrobnicator.prx\r\n/kd/b.prx\r\n"},
        ConfigCase{"NoFinalLineEnd",
                   "/kd/a.prx\r\nms0:/dh/kd/devhook.prx",
                   "/kd/a.prx\r\nms0:/dh/kd/devhook.prx\r\nms0:/dh/kd/jxqfrobnicator.prx\r\n"},
        ConfigCase{"MixedEndingsAndEmptyLines",
                   "/kd/a.prx\n\r\n\rms0:/dh/kd/devhook.prx\n\n",
                   "/kd/a.prx\r\n\r\n\r\nms0:/dh/kd/devhook.prx\r\nms0:/dh/kd/jxqfrobnicator.prx\r\n\r\n"},
        ConfigCase{"EmptyFile", "", ""}),
    [](const auto& info) { return info.param.name; });

// Takes the drive and Saved from UpdateConfigTest, but its tests use TEST_F and so have no
// parameter; GetParam must not be called in them.
class UpdateConfigFailureTest : public UpdateConfigTest {};

TEST_F(UpdateConfigFailureTest, FailedSaveLeavesTheOriginalWhole) {
  const std::string before = "/kd/a.prx\r\nms0:/dh/kd/devhook.prx\r\n/kd/b.prx\r\n";
  WriteHostFile(kHostPath, Bytes(before));
  // The updated text is 77 bytes, so 12 bytes cover the first line and one byte of the second.
  // Writing straight into the original would leave it with just those.
  headless.writeBudget = 12;  // the medium goes away part way through the save
  EXPECT_FALSE(form.UpdateConfig(kPath));
  EXPECT_EQ(Saved(), before);
  EXPECT_FALSE(HostFileExists(std::string(kHostPath) + ".tmp"));
  ASSERT_EQ(headless.dialogs.size(), 1u);
  EXPECT_EQ(headless.dialogs[0].kind, DialogKind::kError);
  // The message quotes the path the caller passed and not the temporary name; what follows the
  // full stop is left open.
  EXPECT_EQ(headless.dialogs[0].text.rfind(std::string("Cannot write file \"") + kPath + "\".", 0), 0u);
}

TEST_F(UpdateConfigFailureTest, UnreadableFileIsLeftAlone) {
  // A folder under the file's name exists but cannot be read as a file. UpdateConfig must report
  // that and return false, and not treat it as an empty configuration.
  std::filesystem::create_directories(HostFile(kHostPath));
  EXPECT_FALSE(form.UpdateConfig(kPath));
  ASSERT_EQ(headless.dialogs.size(), 1u);
  EXPECT_EQ(headless.dialogs[0].text.rfind(std::string("Cannot read file \"") + kPath + "\".", 0), 0u);
}

}  // namespace
