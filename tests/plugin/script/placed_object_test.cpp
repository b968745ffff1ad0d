// The game draws the objects that cheats place: object() writes the game's
// list of placed objects, and the next picture shows them.
#include <vector>

#include "cheat_page_console.h"
#include "console/console.h"
#include "core/kernel.h"
#include "core/menu.h"

namespace {

class PlacedObjectTest : public CheatPage {
 protected:
  std::vector<uint32_t> Picture() {
    constexpr uint32_t kDisplay = 0x04178000;
    const uint8_t* pixels = sim::MemoryAt(kDisplay, 512 * 272 * 4);
    const uint32_t* words = reinterpret_cast<const uint32_t*>(pixels);
    return std::vector<uint32_t>(words, words + 512 * 272);
  }
};

TEST_P(PlacedObjectTest, AnObjectPlacedByACheatAppearsInTheGamesPicture) {
  WriteCheatFile("cheats.txt",
                 "#cheat Noon\r\nsetchar(0x08BB3B40, 12, 0);\r\n"
                 "#cheat Barrel ahead\r\n"
                 "moveto(getfloat(pplayer + 0x30), getfloat(pplayer + 0x34) + 4, getfloat(pplayer + 0x38));\r\n"
                 "object(442, 0, 0, 0);\r\n");
  Start();
  Hold(PSP_CTRL_LTRIGGER);
  Hold(PSP_CTRL_LTRIGGER | PSP_CTRL_UP);
  Hold(0);
  ASSERT_FALSE(Menu.menuOpen);
  CheatSlots[202] = 1;  // the clock stands still, so the picture does too
  Hold(0, 2);
  const std::vector<uint32_t> before = Picture();
  Hold(0);
  ASSERT_EQ(Picture(), before) << "the picture changes by itself";

  CheatSlots[203] = 1;
  Hold(0, 2);
  const std::vector<uint32_t> after = Picture();
  int changed = 0;
  for (size_t i = 0; i < before.size(); ++i) changed += before[i] != after[i];
  EXPECT_GT(changed, 20) << "no object was drawn";
}

INSTANTIATE_FOR_BOTH_BUILDS(PlacedObjectTest);

}  // namespace
