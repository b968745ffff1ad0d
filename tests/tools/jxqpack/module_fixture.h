// The modules built from the fixtures, and ways to look into them and break
// them on purpose.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "elf_file.h"

namespace jxqpack {

// A file of the fixture build folder, whole (an empty buffer when missing).
std::vector<uint8_t> FixtureBytes(const std::string& name);

// An ELF file's bytes, parsed (asserts they are one).
ElfFile Parsed(const std::vector<uint8_t>& bytes);

// The tiny module's linked image, parsed.
ElfFile LinkedTinyModule();

// The tiny module packed; asserts that packing succeeded.
std::vector<uint8_t> PackedTinyModule();

// The file offset of section `name` of an ELF file's bytes (asserts it exists).
uint32_t SectionOffset(const std::vector<uint8_t>& bytes, const std::string& name);

// The file offset of the header of section `name` (asserts it exists).
uint32_t SectionHeaderOffset(const std::vector<uint8_t>& bytes, const std::string& name);

// The module check's problems (structure and instructions) for these bytes.
std::vector<std::string> CheckProblems(const std::vector<uint8_t>& bytes);

// The words of a relocatable object's .text.
std::vector<uint32_t> TextWords(const std::string& object);

}  // namespace jxqpack
