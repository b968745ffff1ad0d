// The plug-in over the stand-in game in both builds, on a memory stick with
// the cheat file a test writes, for construction mode: the mode switched
// on and off on its tools page row, the id and settings screens worked with
// the pad, and the cheat text in memory and on the stick looked at.
#pragma once

#include <cstdint>
#include <string>

#include "cheat_page_console.h"

class ConstructionConsole : public CheatPage {
 protected:
  // Writes ms0:/cheats/jxq/cheats.txt, then boots and attaches.
  void StartWithFile(const std::string& text);
  // CROSS on the Construction Mode row of the tools page; the menu is left
  // open.
  void ToggleMode();
  // Switches the mode on and closes the menu: the id screen shows.
  void SwitchOn();
  // L1+UP, as the player opens and closes the menu.
  void ToggleMenu();
  // CIRCLE on the id screen creates the object; on the settings screen it
  // releases it.
  void Circle();

  std::string FileText();
  std::string MemoryText();

  uint32_t Player();
  float F(uint32_t address);
  void SetF(uint32_t address, float value);
  // Pixels of text line `line` (0..29) in the highlight colour.
  int HighlightPixels(int line);
};

// Pixels of the construction screen's highlight, red | green << 8 | blue << 16.
constexpr uint32_t kHighlightColour = 0x1800E8;
