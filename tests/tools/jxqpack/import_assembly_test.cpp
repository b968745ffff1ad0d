// The import tables' assembly from the linked plug-in's undefined symbols.
#include <gtest/gtest.h>

#include "import_assembly.h"

namespace jxqpack {
namespace {

// Restarts the search one character past each match, so overlapping matches count separately: "aa"
// occurs twice in "aaa".
size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(ImportAssembly, NameListsTakeOneNameALineOrNmUndefinedOutput) {
  // The leading U is dropped only when a name follows it, so the last line, a lone U, is itself
  // taken as a name. The empty line yields nothing, and the tab, spaces and carriage return around
  // strlen are trimmed.
  EXPECT_EQ(ParseNameList("memcpy\n         U memset\n\n \t strlen  \r\nU\n"),
            (std::vector<std::string>{"memcpy", "memset", "strlen", "U"}));
}

struct UnknownCase {
  std::vector<std::string> undefined;
  std::vector<std::string> provided;
  std::string named;      // the message names these
  std::string notNamed;   // and not this one
};

void PrintTo(const UnknownCase& c, std::ostream* os) { *os << c.named; }

class UnknownSymbols : public ::testing::TestWithParam<UnknownCase> {};

TEST_P(UnknownSymbols, FailWithOneLineNamingEachOnceAndNoOutput) {
  // The starting text is a marker: finding it intact at the end shows that a failed call did not
  // clear or partly fill the output.
  std::string assembly = "untouched", error;
  EXPECT_FALSE(WriteImportAssembly(GetParam().undefined, GetParam().provided, &assembly, &error));
  EXPECT_NE(error.find(GetParam().named), std::string::npos) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  // An empty string is found at position 0 of any text, so without this guard the cases that leave
  // notNamed empty would fail.
  if (!GetParam().notNamed.empty()) {
    EXPECT_EQ(error.find(GetParam().notNamed), std::string::npos) << error;
  }
  EXPECT_EQ(assembly, "untouched");
}

INSTANTIATE_TEST_SUITE_P(
    ImportAssembly, UnknownSymbols,
    ::testing::Values(
        UnknownCase{{"printf"}, {}, "printf", ""},
        // Sysclib exports snprintf but the module may not use it; vsnprintf it has not at all.
        UnknownCase{{"memcpy", "vsnprintf", "snprintf", "vsnprintf"}, {}, ": vsnprintf, snprintf", "memcpy"},
        // A soft-float helper is an error unless the library that defines it is named.
        UnknownCase{{"__adddf3", "__muldf3"}, {"__muldf3"}, "__adddf3", "__muldf3"},
        UnknownCase{{"_gp", "module_start"}, {}, "module_start", "_gp"}));

TEST(ImportAssembly, StubsAndEntriesFollowTheLibraryTableOnceEach) {
  std::string assembly, error;
  ASSERT_TRUE(WriteImportAssembly({"strlen", "sceIoWrite", "__adddf3", "memcpy", "sceIoOpen", "memcpy", "_gp",
                                   "__lib_ent_top", "__lib_ent_bottom", "__lib_stub_top", "__lib_stub_bottom"},
                                  {"__adddf3"}, &assembly, &error))
      << error;
  // The newline before the name ties the match to a label at the start of a line, so a mention
  // inside a comment or a .globl line does not count.
  const size_t open = assembly.find("\nsceIoOpen:\n\tjr $ra\n\tnop\n");
  const size_t write = assembly.find("\nsceIoWrite:\n\tjr $ra\n\tnop\n");
  const size_t memcpyStub = assembly.find("\nmemcpy:\n");
  const size_t strlenStub = assembly.find("\nstrlen:\n");
  // A failed search gives npos, the largest size_t. The chain of comparisons below therefore
  // catches a missing label in the middle, but not one at either end, so the first and last labels
  // get checks of their own.
  ASSERT_NE(open, std::string::npos);
  EXPECT_LT(open, write);
  EXPECT_LT(write, memcpyStub);
  EXPECT_LT(memcpyStub, strlenStub);
  EXPECT_NE(strlenStub, std::string::npos);
  EXPECT_EQ(Count(assembly, "\nmemcpy:\n"), 1u);
  // One each for sceIoOpen, sceIoWrite, memcpy and strlen. The provided __adddf3, _gp and the four
  // __lib_ symbols are accepted without getting a stub.
  EXPECT_EQ(Count(assembly, ".globl"), 4u);
  // Two import entries (IoFileMgrForKernel, SysclibForKernel) of two calls each.
  EXPECT_EQ(Count(assembly, "\t.byte 5, 0\n\t.hword 2\n"), 2u);
  EXPECT_EQ(Count(assembly, "\t.hword 0x0000, 0x0009\n"), 2u);
  // A library from which no call is used must leave no trace, not even its name.
  EXPECT_EQ(assembly.find("sceDisplay_driver"), std::string::npos);
  EXPECT_EQ(assembly.find("__adddf3"), std::string::npos);
  EXPECT_NE(assembly.find("\t.word 0x109F50BC\t# sceIoOpen\n"), std::string::npos);
  EXPECT_NE(assembly.find("\t.word module_start\n\t.word module_stop\n\t.word module_info\n"), std::string::npos);
}

}  // namespace
}  // namespace jxqpack
