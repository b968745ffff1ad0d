/*
 * Loads the compiled fixtures, packs the tiny module and locates sections in raw bytes, so that
 * tests can inspect an image or patch it in place. Most helpers go from file bytes through the ELF
 * parser to a section lookup. Their checks are non-fatal: a failure is recorded against the
 * running test, yet the helper still returns, with an empty or partial result or offset 0.
 * CheckProblems differs, handing a parse error back as an ordinary result.
 */
#include "module_fixture.h"

#include <gtest/gtest.h>

#include "byte_order.h"
#include "module_check.h"
#include "module_packer.h"
#include "whole_file.h"

namespace jxqpack {

std::vector<uint8_t> FixtureBytes(const std::string& name) {
  std::vector<uint8_t> bytes;
  std::string error;
  EXPECT_TRUE(ReadWholeFile(std::string(JXQPACK_FIXTURES) + "/" + name, &bytes, &error)) << error;
  return bytes;
}

ElfFile Parsed(const std::vector<uint8_t>& bytes) {
  ElfFile elf;
  std::string error;
  EXPECT_TRUE(ParseElf(bytes, &elf, &error)) << error;
  return elf;
}

ElfFile LinkedTinyModule() { return Parsed(FixtureBytes("tiny_module/tiny_module.elf")); }

std::vector<uint8_t> PackedTinyModule() {
  std::vector<uint8_t> module;
  PackSummary summary;
  std::string error;
  EXPECT_TRUE(PackModule(LinkedTinyModule(), &module, &summary, &error)) << error;
  return module;
}

uint32_t SectionOffset(const std::vector<uint8_t>& bytes, const std::string& name) {
  const ElfFile elf = Parsed(bytes);
  const int index = FindSection(elf, name);
  EXPECT_GE(index, 0) << name;
  return index < 0 ? 0 : elf.sections[index].offset;
}

uint32_t SectionHeaderOffset(const std::vector<uint8_t>& bytes, const std::string& name) {
  const ElfFile elf = Parsed(bytes);
  const int index = FindSection(elf, name);
  EXPECT_GE(index, 0) << name;
  // Headers form an array starting at shoff, so section 3 has its header three header sizes
  // further on.
  return index < 0 ? 0 : elf.shoff + static_cast<uint32_t>(index) * kSectionHeaderSize;
}

std::vector<std::string> CheckProblems(const std::vector<uint8_t>& bytes) {
  ElfFile elf;
  CheckReport report;
  std::string error;
  // Bytes that do not parse give the parser's message as the sole problem, since neither check has
  // an image to work on.
  if (!ParseElf(bytes, &elf, &error)) return {error};
  CheckModuleStructure(elf, &report);
  CheckModuleInstructions(elf, &report);
  return report.problems;
}

std::vector<uint32_t> TextWords(const std::string& object) {
  const ElfFile elf = Parsed(FixtureBytes(object));
  std::vector<uint32_t> words;
  const int text = FindSection(elf, ".text");
  EXPECT_GE(text, 0);
  if (text < 0) return words;
  // Stops before a tail shorter than a word: a size of 10 gives the words at 0 and 4 and ignores
  // the last two bytes.
  for (uint32_t at = 0; at + 4 <= elf.sections[text].size; at += 4) {
    words.push_back(Read32(elf.bytes.data() + elf.sections[text].offset + at));
  }
  return words;
}

}  // namespace jxqpack
