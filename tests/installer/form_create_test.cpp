// FormCreate: the caption from the version trailer, and the refusal of an
// executable that carries no module.
#include "installer_fixture.h"

namespace {

// Each case becomes one test, which PrintTo and the suite's name generator label with name, so
// names must be unique and hold only letters, digits and underscores.
struct CaptionCase {
  const char* name;
  std::string trailer;  // 10 bytes
  const char* caption;
};
void PrintTo(const CaptionCase& c, std::ostream* os) { *os << c.name; }

class CaptionTest : public InstallerTest, public ::testing::WithParamInterface<CaptionCase> {};

TEST_P(CaptionTest, ShowsTheTrimmedVersion) {
  // One module byte, 0x7F, sits between image and trailer, giving 4608 + 1 + 10 = 4619 bytes.
  // Without it the trailer would follow the image directly, a layout that RefusalTest expects to
  // be refused with kNoModule.
  std::vector<uint8_t> file = ProgramImage(4608);
  file.push_back(0x7F);
  file.insert(file.end(), GetParam().trailer.begin(), GetParam().trailer.end());
  CreateWithExecutable(file);
  EXPECT_EQ(form.window.caption, GetParam().caption);
  EXPECT_TRUE(headless.dialogs.empty());
  EXPECT_FALSE(headless.terminated);
  EXPECT_EQ(form.PulseStep, 1);
}

// Each trailer is exactly ten bytes. ControlCharacters passes the length 10 because a plain C
// string would end at the first NUL; the count takes in the four NULs and leaves out the blank
// after them. Only the ends are trimmed, so "2.4 final " keeps its inner blank.
INSTANTIATE_TEST_SUITE_P(
    Trailers, CaptionTest,
    ::testing::Values(CaptionCase{"SpacePadded", std::string("2.4       "), "Frobnicator v2.4 Installer"},
                      CaptionCase{"ControlCharacters", std::string("\t1.0\r\n\0\0\0\0 ", 10), "Frobnicator v1.0 Installer"},
                      CaptionCase{"LeadingSpaces", std::string("   3.1beta"), "Frobnicator v3.1beta Installer"},
                      CaptionCase{"InnerSpaceKept", std::string("2.4 final "), "Frobnicator v2.4 final Installer"},
                      CaptionCase{"FullWidth", std::string("10.20.30.4"), "Frobnicator v10.20.30.4 Installer"}),
    [](const auto& info) { return info.param.name; });

struct RefusalCase {
  const char* name;
  std::vector<uint8_t> file;
  LayoutFault fault;
};
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

std::vector<uint8_t> Joined(std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

std::vector<uint8_t> Truncated(std::vector<uint8_t> bytes, size_t length) {
  bytes.resize(length);
  return bytes;
}

class RefusalTest : public InstallerTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusalTest, RefusesWithAClearMessageAndEnds) {
  CreateWithExecutable(GetParam().file);
  ASSERT_EQ(headless.dialogs.size(), 1u);
  EXPECT_EQ(headless.dialogs[0].kind, DialogKind::kError);
  EXPECT_EQ(headless.dialogs[0].text, LayoutFaultText(GetParam().fault));
  EXPECT_EQ(headless.dialogs[0].title, "Frobnicator Installer");
  EXPECT_TRUE(headless.terminated);
  // The caption stays without a version even where a readable trailer is present, as in
  // TrailerWithoutModule.
  EXPECT_EQ(form.window.caption, "Frobnicator Installer");
}

// TruncatedDownload cuts 8192 + 16 = 8208 bytes to 6000, so the section table points past the end
// of the file. ModuleWithoutTrailer has 16 bytes after the image, and the last ten, where the
// trailer belongs, are binary. Its literal is split after \x7F because the E of ELF would
// otherwise be read as one more hex digit.
INSTANTIATE_TEST_SUITE_P(
    DamagedExecutables, RefusalTest,
    ::testing::Values(
        RefusalCase{"ImageOnly", ProgramImage(4608), LayoutFault::kNoModule},
        RefusalCase{"TrailerWithoutModule", Joined(ProgramImage(4608), Bytes("2.4       ")), LayoutFault::kNoModule},
        RefusalCase{"TruncatedDownload", Truncated(Joined(ProgramImage(8192), Bytes("module2.4       ")), 6000),
                    LayoutFault::kNoModule},
        RefusalCase{"ModuleWithoutTrailer",
                    Joined(ProgramImage(4608), Bytes("\x7F" "ELF\x02\x01\x01\x03\x04\x05\x06\x07\x08\xF0\xF1\xF2")),
                    LayoutFault::kNoTrailer},
        RefusalCase{"BlankTrailer", Joined(ProgramImage(4608), Bytes("module          ")), LayoutFault::kNoTrailer},
        RefusalCase{"NotAProgram", Bytes("just some text that is long enough"), LayoutFault::kNotProgramImage},
        RefusalCase{"ShorterThanTrailer", Bytes("MZ"), LayoutFault::kNotProgramImage}),
    [](const auto& info) { return info.param.name; });

TEST_F(InstallerTest, MissingExecutableIsRefused) {
  headless.executablePath = HostFile("gone.exe");
  form.FormCreate();
  ASSERT_EQ(headless.dialogs.size(), 1u);
  // Searching backwards from position 0 can match only there, so this checks how the message
  // starts and leaves the rest open.
  EXPECT_EQ(headless.dialogs[0].text.rfind("Cannot open file \"" + HostFile("gone.exe") + "\".", 0), 0u);
  EXPECT_TRUE(headless.terminated);
}

}  // namespace
