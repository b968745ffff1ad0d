// A freshly booted console for every test, with an empty temporary folder
// as its memory stick; the folder goes away with the test.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "console/console.h"

class ConsoleTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "jxqsim-stick-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    stick = pattern;
    sim::BootOptions options;
    options.memoryStick = stick.c_str();
    ASSERT_TRUE(sim::Boot(options));
  }
  void TearDown() override {
    sim::Shutdown();
    std::filesystem::remove_all(stick);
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
