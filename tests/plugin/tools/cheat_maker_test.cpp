// The "Type: " row and the cheat maker: the two dialogs, the statement that
// lands in the cheat file, and what the new cheat then does in the game.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "console/console.h"
#include "core/kernel.h"
#include "core/loop_state.h"
#include "core/menu.h"
#include "game/address_translation.h"
#include "game/game_refs.h"
#include "hostgame/game.h"
#include "script/user_cheats.h"
#include "tools/cheat_maker.h"
#include "tools/memory_tool_rows.h"
#include "tools_page.h"

namespace {

constexpr char kCheatFile[] = "cheats/jxq/cheats.txt";
// Comments and a cheat that the test runs first, which takes the comments out
// of the text in memory (not out of the file).
constexpr char kFirstFile[] =
    "// my cheats\r\n"
    "#cheat Full health\r\n"
    "setfloat(pplayer + 0x4E4, 100.0); // every frame\r\n";
constexpr uint32_t kMoney = 0x08BDE5F8;
constexpr uint32_t kAmmo = 0x5A0;
constexpr int kTitleLine = 12;
constexpr int kValueLine = 14;

std::string Trimmed(std::string text) {
  text.erase(0, text.find_first_not_of(' '));
  return text;
}

class CheatMaker : public ToolsPage {
 protected:
  void SetUp() override {
    ToolsPage::SetUp();
    WriteStickFile(kCheatFile, kFirstFile);
  }
  std::string Title() { return Trimmed(Line(kTitleLine)); }
  std::string DialogValue() { return Trimmed(Line(kValueLine)); }
  // CROSS on "Enter Cheat" with the address as it stands, then the value
  // typed digit by digit from the highest (a leading '-' comes from DOWN).
  void EnterCheat(const std::string& digits) {
    Select(kEnterCheatSlot);
    Press(PSP_CTRL_CROSS);
    ASSERT_EQ(Title(), "Address");
    Press(PSP_CTRL_CROSS);
    TypeDecimal(digits);
    Press(PSP_CTRL_CROSS);
  }
  void TypeDecimal(const std::string& digits) {
    if (digits == "-1") {
      Press(PSP_CTRL_DOWN);
      return;
    }
    for (size_t i = 1; i < digits.size(); ++i) Press(PSP_CTRL_LEFT);
    for (size_t i = 0; i < digits.size(); ++i) {
      for (int up = 0; up < digits[i] - '0'; ++up) Press(PSP_CTRL_UP);
      if (i + 1 < digits.size()) Press(PSP_CTRL_RIGHT);
    }
  }
  // Page 200 with slot selected.
  std::string UserCheatLabel(int slot) {
    SetPage(kUserCheatsPage, false);
    Menu.selected = slot;
    Hold(0);
    std::string text = Line(4 + slot - kUserCheatsPage);
    return text.size() > 9 ? text.substr(9) : "";
  }
  void EnableUserCheat(int slot) {
    UserCheatLabel(slot);
    Press(PSP_CTRL_CROSS);
    ASSERT_EQ(Line(4 + slot - kUserCheatsPage).substr(0, 9), "      ON ");
  }
  std::string Appended(const std::string& statement) {
    return std::string(kFirstFile) + "\r\n#cheat " + statement + "\r\n" + statement + "\r\n";
  }
};

TEST_P(CheatMaker, TheTypeRowNamesTheFourTypesAndStepsSlowly) {
  Start(kValueTypeSlot);
  EXPECT_EQ(Line(9), "         Type: 1-byte char");
  EXPECT_EQ(Line(28), " LEFT/RIGHT = Change Type");
  Press(PSP_CTRL_LEFT);
  EXPECT_EQ(Loop.valueType, 0);
  Hold(PSP_CTRL_RIGHT, 10);
  EXPECT_EQ(Line(9), "         Type: 2-byte short") << "one step until the slow repeat starts";
  Hold(PSP_CTRL_RIGHT, 12);
  EXPECT_EQ(Line(9), "         Type: 4-byte int") << "the next after about 20 frames";
  Hold(PSP_CTRL_RIGHT, 40);
  EXPECT_EQ(Line(9), "         Type: float");
  EXPECT_EQ(Loop.valueType, 3);
}

TEST_P(CheatMaker, AChangedAddressIsKeptAfterACancelAndNothingIsAppended) {
  Start(kEnterCheatSlot);
  EXPECT_EQ(Line(10), "         Enter Cheat");
  Press(PSP_CTRL_CROSS);
  EXPECT_EQ(Title(), "Address");
  EXPECT_EQ(DialogValue(), "09000000");
  Press(PSP_CTRL_LEFT);
  Press(PSP_CTRL_UP);
  Press(PSP_CTRL_CIRCLE);
  EXPECT_EQ(MakerAddress, 0x09000010u);
  EXPECT_EQ(ReadStickFile(kCheatFile), kFirstFile);
  Select(kEnterCheatSlot);
  Press(PSP_CTRL_CROSS);
  EXPECT_EQ(DialogValue(), "09000010");
  Press(PSP_CTRL_CROSS);
  EXPECT_EQ(Title(), "1-byte char");
  Press(PSP_CTRL_UP);
  Press(PSP_CTRL_CIRCLE);
  EXPECT_EQ(ReadStickFile(kCheatFile), kFirstFile) << "a cancelled value appends nothing";
}

TEST_P(CheatMaker, TheAddressIsAlignedForTheTypeAndTheValueDialogNamesIt) {
  Start(kEnterCheatSlot);
  Loop.valueType = 2;
  MakerAddress = 0x08BB1003;
  Select(kEnterCheatSlot);
  Press(PSP_CTRL_CROSS);
  Hold(0);  // the first frame without a key aligns it
  EXPECT_EQ(DialogValue(), "08BB1000");
  Press(PSP_CTRL_CROSS);
  EXPECT_EQ(Title(), "4-byte int");
  Press(PSP_CTRL_UP);
  Press(PSP_CTRL_CROSS);
  EXPECT_EQ(ReadStickFile(kCheatFile), Appended("setint(0x08BB1000, 1);"));
}

TEST_P(CheatMaker, ANegativeValueIsWrittenWithItsSign) {
  Start(kEnterCheatSlot);
  EnterCheat("-1");
  EXPECT_EQ(ReadStickFile(kCheatFile), Appended("setchar(0x09000000, -1);"));
}

// The file on the stick grows by the new cheat only, though running the
// first cheat took the comments out of the text in memory; the new cheat is
// the last row of page 200, and it holds the money while the game pays out.
TEST_P(CheatMaker, TheNewCheatHoldsTheMoney) {
  Start();
  EnableUserCheat(202);
  Loop.valueType = 2;
  MakerAddress = kMoney;
  EnterCheat("5000");
  const std::string statement = "setint(0x08BDE5F8, 5000);";
  EXPECT_EQ(ReadStickFile(kCheatFile), Appended(statement));
  EXPECT_EQ(UserCheatLabel(203), statement);
  EXPECT_EQ(UserCheatTable.count, 2);
  EnableUserCheat(203);
  hostgame::PayOut(250);
  Hold(0, 2);
  EXPECT_EQ(sim::Peek32(hostgame::BuildAddress(kMoney)), 5000u);
}

// An address in the player's object is written relative to it, so the cheat
// finds the ammunition wherever the object lies.
TEST_P(CheatMaker, AnAddressInThePlayerIsWrittenRelativeToIt) {
  Start();
  Loop.valueType = 2;
  MakerAddress = UntranslateAddress(GameRefs.PlayerObject) + kAmmo;
  EnterCheat("99");
  const std::string statement = "setint(pplayer + 0x000005A0, 99);";
  EXPECT_EQ(ReadStickFile(kCheatFile), Appended(statement));
  EnableUserCheat(203);
  Press(PSP_CTRL_SQUARE);
  Press(PSP_CTRL_SQUARE);
  EXPECT_EQ(sim::Peek32(hostgame::PlayerAddress() + kAmmo), 99u);
}

TEST_P(CheatMaker, AFailedSaveIsShownNotTakenForSuccess) {
  Start(kEnterCheatSlot);
  Press(PSP_CTRL_CROSS);
  Press(PSP_CTRL_CROSS);
  sim::InjectFault(sim::Injected::ShortWrite, 1, 0);
  Press(PSP_CTRL_CROSS);
  EXPECT_EQ(ReadStickFile(kCheatFile), kFirstFile);
  EXPECT_EQ(Line(1), "Cheat maker: the cheat could not be saved");
}

// A file that holds a zero byte cannot be added to; the message says why,
// not that the file is full, and the file stays as it was.
TEST_P(CheatMaker, AFileWithAZeroByteIsRefusedAndSaysWhy) {
  const std::string withZero = std::string(kFirstFile) + '\0' + "#cheat Hidden\r\ny = 2;\r\n";
  WriteStickFile(kCheatFile, withZero);
  Start(kEnterCheatSlot);
  EnterCheat("5");
  EXPECT_EQ(ReadStickFile(kCheatFile), withZero);
  EXPECT_EQ(Line(1), "Cheat file holds a zero byte: cannot add to it");
}

// Without the text block (its allocation failed) there is nothing to measure
// or append to: CROSS opens no dialog.
TEST_P(CheatMaker, WithoutATextBlockCrossDoesNothing) {
  sim::InjectFault(sim::Injected::PartitionAlloc, 100);
  Start(kEnterCheatSlot);
  ASSERT_EQ(CheatText, nullptr);
  Press(PSP_CTRL_CROSS);
  Hold(0, 3);
  EXPECT_NE(Title(), "Address");
  EXPECT_EQ(ReadStickFile(kCheatFile), kFirstFile);
}

// One generated cheat must still fit behind the text: above 204,799 bytes
// CROSS does nothing.
class CheatMakerLimit : public CheatMaker {
 protected:
  bool DialogOpensWithTextOf(uint32_t length) {
    WriteStickFile(kCheatFile, "#cheat Padding\r\n" + std::string(length - 16, ' '));
    Start(kEnterCheatSlot);
    EXPECT_EQ(CheatTextLength(), length);
    Press(PSP_CTRL_CROSS);
    return Title() == "Address";
  }
};

TEST_P(CheatMakerLimit, TextOf204799BytesStillTakesACheat) { EXPECT_TRUE(DialogOpensWithTextOf(204799)); }
TEST_P(CheatMakerLimit, TextOf204800BytesTakesNone) { EXPECT_FALSE(DialogOpensWithTextOf(204800)); }

INSTANTIATE_FOR_BOTH_BUILDS(CheatMakerLimit);
INSTANTIATE_FOR_BOTH_BUILDS(CheatMaker);

}  // namespace
