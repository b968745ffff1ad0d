// A fresh headless world for each installer test: a temporary host folder
// that holds the installer's executable and the drives' folders, and a
// freshly laid out TForm1.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "form1.h"
#include "toolkit_drives.h"
#include "toolkit_headless.h"

// A program image whose section table ends its data at imageEnd.
std::vector<uint8_t> ProgramImage(uint32_t imageEnd);
std::vector<uint8_t> Bytes(const std::string& text);

enum class StickKind : uint8_t {
  kPsp,         // \PSP\SAVEDATA and dh
  kPspNoDevHook,  // \PSP\SAVEDATA only
  kPlain,       // an empty medium
  kNoMedium,    // the drive holds nothing
};

class InstallerTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The host path of name below the test's folder.
  std::string HostFile(const std::string& name) const;
  void WriteHostFile(const std::string& name, const std::vector<uint8_t>& bytes);
  std::vector<uint8_t> ReadHostFile(const std::string& name) const;
  bool HostFileExists(const std::string& name) const;

  // The installer's executable: image, module, trailer; FormCreate run.
  void CreateWithExecutable(const std::vector<uint8_t>& file);
  void CreateWithModule(const std::vector<uint8_t>& module, uint32_t imageEnd = 4608);
  // A drive whose root is the folder drive<letter> of the test's folder.
  void AddDrive(char letter, uint32_t type, StickKind kind);
  // The host path of a path on drive E:, as in "dh\kd".
  std::string OnStick(const std::string& path) const;

  std::string folder;
  TForm1 form;
};

constexpr uint32_t kDriveFixed = 3;
