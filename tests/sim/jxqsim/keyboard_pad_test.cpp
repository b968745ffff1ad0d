// The keyboard as the pad: each key's button or stick direction as the
// README and the window title list them, keys held together, and keys let
// go when the window loses the keyboard.
#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <string>

#include "buttons.h"
#include "keyboard_pad.h"

namespace {

// Presses and releases X keysyms on a KeyboardPad and checks the samples taken from it.
// KeyboardPadKey records a key going down or up and says whether the key belongs to the pad;
// SampleKeyboardPad turns the recorded state into button bits and a stick position, and uses up
// taps as it does so. The order of key events and samples therefore decides what a test sees. The
// stick rests at 128 on both axes, with 0 and 255 as its ends.
struct KeyCase {
  unsigned long keysym;
  const char* buttons;  // as scenarios name them; "" for none
  int stickX, stickY;
};

const KeyCase kKeys[] = {
    {XK_Up, "UP", 128, 128},          {XK_Down, "DOWN", 128, 128},         {XK_Left, "LEFT", 128, 128},
    {XK_Right, "RIGHT", 128, 128},    {XK_x, "CROSS", 128, 128},           {XK_c, "CIRCLE", 128, 128},
    {XK_s, "SQUARE", 128, 128},       {XK_t, "TRIANGLE", 128, 128},        {XK_q, "L1", 128, 128},
    {XK_e, "R1", 128, 128},           {XK_Return, "START", 128, 128},      {XK_BackSpace, "SELECT", 128, 128},
    {XK_i, "", 128, 0},               {XK_k, "", 128, 255},                {XK_j, "", 0, 128},
    {XK_l, "", 255, 128},
};

// Turns names such as "L1+UP" into button bits. An empty string stands for no buttons and gives 0
// without reaching the parser; a name the parser refuses fails the calling test.
uint32_t Bits(const char* names) {
  uint32_t bits = 0;
  if (*names != 0) {
    EXPECT_TRUE(jxqsim::ParseButtons(names, &bits)) << names;
  }
  return bits;
}

TEST(KeyboardPad, EachKeyHoldsItsButtonOrPushesTheStickUntilReleased) {
  for (const KeyCase& key : kKeys) {
    jxqsim::KeyboardPad pad{};
    ASSERT_TRUE(jxqsim::KeyboardPadKey(&pad, key.keysym, true)) << key.buttons;
    // Sampling while the key is down also uses up the press. Without this sample, the release
    // below would leave a tap behind and the next sample would still show the key.
    jxqsim::PadSample held = jxqsim::SampleKeyboardPad(&pad);
    EXPECT_EQ(held.buttons, Bits(key.buttons)) << std::hex << key.keysym;
    EXPECT_EQ(held.stickX, key.stickX) << std::hex << key.keysym;
    EXPECT_EQ(held.stickY, key.stickY) << std::hex << key.keysym;
    ASSERT_TRUE(jxqsim::KeyboardPadKey(&pad, key.keysym, false));
    jxqsim::PadSample released = jxqsim::SampleKeyboardPad(&pad);
    EXPECT_EQ(released.buttons, 0u);
    EXPECT_EQ(released.stickX, 128);
    EXPECT_EQ(released.stickY, 128);
  }
}

TEST(KeyboardPad, KeysHeldTogetherCombineAndOtherKeysAreNotThePads) {
  jxqsim::KeyboardPad pad{};
  jxqsim::KeyboardPadKey(&pad, XK_q, true);
  jxqsim::KeyboardPadKey(&pad, XK_Up, true);
  jxqsim::KeyboardPadKey(&pad, XK_j, true);
  jxqsim::KeyboardPadKey(&pad, XK_i, true);
  jxqsim::PadSample sample = jxqsim::SampleKeyboardPad(&pad);
  EXPECT_EQ(sample.buttons, Bits("L1+UP")) << "the menu's own keys";
  EXPECT_EQ(sample.stickX, 0);
  EXPECT_EQ(sample.stickY, 0);
  jxqsim::KeyboardPadKey(&pad, XK_l, true);  // left and right at once: the stick's X at rest
  EXPECT_EQ(jxqsim::SampleKeyboardPad(&pad).stickX, 128);
  // X goes from 128 to 255 and not to rest, so the pad has to remember both opposite keys and
  // cannot just keep the last stick position.
  jxqsim::KeyboardPadKey(&pad, XK_j, false);
  EXPECT_EQ(jxqsim::SampleKeyboardPad(&pad).stickX, 255);
  // Keysyms are matched by exact value: XK_Q is refused although XK_q is L1. A refused key must
  // also leave the held ones alone, which the next sample checks.
  for (unsigned long other : {XK_a, XK_Escape, XK_Q, XK_space}) {
    EXPECT_FALSE(jxqsim::KeyboardPadKey(&pad, other, true)) << std::hex << other;
  }
  EXPECT_EQ(jxqsim::SampleKeyboardPad(&pad).buttons, Bits("L1+UP"));
  jxqsim::ReleaseKeyboardPad(&pad);
  sample = jxqsim::SampleKeyboardPad(&pad);
  EXPECT_EQ(sample.buttons, 0u);
  EXPECT_EQ(sample.stickX, 128);
  EXPECT_EQ(sample.stickY, 128);
}

TEST(KeyboardPad, AKeyTappedBetweenTwoFramesIsHeldForOneSample) {
  jxqsim::KeyboardPad pad{};
  jxqsim::KeyboardPadKey(&pad, XK_x, true);
  jxqsim::KeyboardPadKey(&pad, XK_x, false);
  EXPECT_EQ(jxqsim::SampleKeyboardPad(&pad).buttons, Bits("CROSS"));
  // The first sample consumed the tap, so a tap lasts for one sample and not until some later
  // event.
  EXPECT_EQ(jxqsim::SampleKeyboardPad(&pad).buttons, 0u);
  jxqsim::KeyboardPadKey(&pad, XK_i, true);
  jxqsim::KeyboardPadKey(&pad, XK_i, false);
  EXPECT_EQ(jxqsim::SampleKeyboardPad(&pad).stickY, 0);
  EXPECT_EQ(jxqsim::SampleKeyboardPad(&pad).stickY, 128);
  jxqsim::KeyboardPadKey(&pad, XK_x, true);
  jxqsim::KeyboardPadKey(&pad, XK_x, false);
  jxqsim::ReleaseKeyboardPad(&pad);
  EXPECT_EQ(jxqsim::SampleKeyboardPad(&pad).buttons, 0u) << "losing the keyboard forgets taps too";
}

TEST(KeyboardPad, TheTitleListsEveryKeyAndWhatItDoes) {
  const std::string title = jxqsim::kKeyboardPadTitle;
  for (int i = 0; i < jxqsim::kKeyBindingCount; ++i) {
    const jxqsim::KeyBinding& binding = jxqsim::kKeyBindings[i];
    std::string entry = std::string(binding.key) + ": " + binding.does;
    EXPECT_NE(title.find(entry), std::string::npos) << entry;
  }
  // Escape is no pad key, as KeyboardPadKey's refusal above shows, so its entry in the title is
  // checked by itself.
  EXPECT_NE(title.find("Esc: quit"), std::string::npos);
}

}  // namespace
