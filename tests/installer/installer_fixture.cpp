/*
 * Builds the world an installer test runs in: executables with a chosen layout, a temporary host
 * folder, and simulated drives that are folders below it. SetUp resets the shared headless state
 * and lays out the form, and TearDown removes the folder with its contents. CreateWithModule
 * assembles image, module and trailer for CreateWithExecutable, which stores the file, points
 * headless.executablePath at it and then runs FormCreate. AddDrive both makes the folders and
 * lists the drive, so a test can unplug it by clearing headless.drives while its files stay
 * readable.
 */
#include "installer_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

std::vector<uint8_t> ProgramImage(uint32_t imageEnd) {
  constexpr uint32_t pe = 0x80, optionalHeader = 0xF0, headers = 0x400;
  std::vector<uint8_t> image(imageEnd, 0);
  auto put16 = [&](size_t at, uint32_t v) { image[at] = v & 0xFF; image[at + 1] = (v >> 8) & 0xFF; };
  auto put32 = [&](size_t at, uint32_t v) { put16(at, v & 0xFFFF); put16(at + 2, v >> 16); };
  image[0] = 'M';
  image[1] = 'Z';
  put32(0x3C, pe);
  image[pe] = 'P';
  image[pe + 1] = 'E';
  put16(pe + 6, 3);
  put16(pe + 20, optionalHeader);
  // .data ending the image listed before .text, and .bss with no file data.
  size_t table = pe + 24 + optionalHeader;
  // For imageEnd 4608 this gives 1792 bytes of .text at 1024 and 1792 bytes of .data from 2816 to
  // 4608. imageEnd must be at least 0x400, or the unsigned subtraction wraps.
  uint32_t textSize = (imageEnd - headers) / 2;
  // The first entry ends the image and the last one ends at 0, so a reader has to take the largest
  // end of all entries and not that of the last.
  put32(table + 16, imageEnd - headers - textSize);
  put32(table + 20, headers + textSize);
  put32(table + 40 + 16, textSize);
  put32(table + 40 + 20, headers);
  put32(table + 80 + 16, 0);
  put32(table + 80 + 20, 0);
  return image;
}

std::vector<uint8_t> Bytes(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

void InstallerTest::SetUp() {
  ResetHeadless();
  std::string name = (fs::temp_directory_path() / "jxqinstaller-XXXXXX").string();
  // mkdtemp replaces the XXXXXX inside name itself, so folder is taken from it only after the
  // call.
  ASSERT_NE(mkdtemp(name.data()), nullptr);
  folder = name;
  InitForm1(form);
}

void InstallerTest::TearDown() { fs::remove_all(folder); }

std::string InstallerTest::HostFile(const std::string& name) const { return folder + "/" + name; }

void InstallerTest::WriteHostFile(const std::string& name, const std::vector<uint8_t>& bytes) {
  fs::create_directories(fs::path(HostFile(name)).parent_path());
  std::ofstream file(HostFile(name), std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<uint8_t> InstallerTest::ReadHostFile(const std::string& name) const {
  // A file that cannot be opened reads as empty; use HostFileExists to tell a missing file from an
  // empty one.
  std::ifstream file(HostFile(name), std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

bool InstallerTest::HostFileExists(const std::string& name) const { return fs::exists(HostFile(name)); }

void InstallerTest::CreateWithExecutable(const std::vector<uint8_t>& file) {
  WriteHostFile("installer.exe", file);
  headless.executablePath = HostFile("installer.exe");
  form.FormCreate();
}

void InstallerTest::CreateWithModule(const std::vector<uint8_t>& module, uint32_t imageEnd) {
  std::vector<uint8_t> file = ProgramImage(imageEnd);
  file.insert(file.end(), module.begin(), module.end());
  std::vector<uint8_t> trailer = Bytes("2.4       ");
  file.insert(file.end(), trailer.begin(), trailer.end());
  CreateWithExecutable(file);
}

void InstallerTest::AddDrive(char letter, uint32_t type, StickKind kind) {
  std::string root = std::string("drive") + letter;
  if (kind != StickKind::kNoMedium) fs::create_directories(HostFile(root));
  if (kind == StickKind::kPsp || kind == StickKind::kPspNoDevHook) fs::create_directories(HostFile(root + "/PSP/SAVEDATA"));
  if (kind == StickKind::kPsp) fs::create_directories(HostFile(root + "/dh"));
  headless.drives.push_back({letter, type, kind == StickKind::kNoMedium ? "" : HostFile(root)});
}

std::string InstallerTest::OnStick(const std::string& path) const {
  // "dh\kd" becomes "driveE/dh/kd", which is still relative to the test's folder, as the read and
  // write helpers expect.
  std::string host = "driveE/" + path;
  for (char& c : host) {
    if (c == '\\') c = '/';
  }
  return host;
}
