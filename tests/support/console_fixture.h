// A freshly booted console for every test, with an empty temporary folder
// as its memory stick; the folder goes away with the test. The console's
// own tests fault it on purpose, so a fault is theirs to check.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "booted_console.h"

class ConsoleTest : public BootedConsole<> {
 protected:
  void SetUp() override {
    faultExpected = true;
    BootedConsole::SetUp();
    stick = harness::Stick();
  }

  // A host file in the stick folder, made with the given content.
  void MakeFile(const std::string& relative, const std::string& content) {
    std::filesystem::path path = stick / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
  }
  std::string ReadFile(const std::string& relative) {
    std::ifstream in(stick / relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  std::filesystem::path stick;
};
