// The current user cheat file in memory: its text in one block of partition
// memory, and the cheats found in it.
//
// A file holds cheats in plain 8-bit text. A header line's first non-blank
// characters are "#cheat" followed by a character that is no letter and no
// underscore; the name runs from after the blanks behind "#cheat" to the end
// of the line, and the body from the line feed that ends the header up to
// the next '#' anywhere. "#off" after a body starts its switch-off part.
//
// The file on the stick keeps every byte it holds: running a cheat removes
// its comments from the text in memory, so a save writes only what was
// appended behind the part of the text that the file already holds, and an
// append the stick cannot take whole is undone from the file's own bytes.
#pragma once

#include <cstdint>

constexpr uint32_t kCheatTextBlockSize = 205000;  // the "UserCheats" block
constexpr uint32_t kCheatFileReadMax = 204995;    // leaves at least 5 zero bytes behind the text
constexpr int kMaxUserCheats = 297;

// The text of the current file, zero-terminated and zero behind the
// terminator after a load; null until the block was first obtained.
extern char* CheatText;

// Marks a cheat without a switch-off part.
constexpr uint32_t kNoSwitchOffPart = 0xFFFFFFFF;
// The end of a cheat whose text grows at the terminator (construction
// mode's): wherever the terminator stands.
constexpr uint32_t kToTextEnd = kCheatTextBlockSize;

// Positions are offsets into CheatText, taken when the text is parsed. A
// run removes comments inside the cheat's own text only, so they keep
// pointing at the same characters whatever ran since.
struct UserCheat {
  uint32_t nameStart;  // the first character after "#cheat" and the blanks behind it
  uint32_t bodyStart;  // the line feed (or terminating zero) that ends the header line
  // The '#' of "#off" when the first '#' after the body start, comments
  // included, begins that keyword; else kNoSwitchOffPart. A '#' inside a
  // comment before "#off" thus hides the switch-off part.
  uint32_t offMark;
  // The switch-off part's first character, after "#off" and its blanks.
  // Kept, since the part's comment removal may bring text up to the blanks.
  uint32_t offStart;
  uint32_t end;  // the '#' of the next header, the terminator, or kToTextEnd
};

struct UserCheatList {
  UserCheat cheats[kMaxUserCheats];  // in file order; cheat n is menu slot 202 + n
  int32_t count;
  // The "New Construction" cheat that construction mode appended since the
  // last load, or -1. Every load resets it.
  int32_t constructionCheat;
};
extern UserCheatList UserCheatTable;

// With reload set, reads the current file (at most 204995 bytes) into the
// block, which it obtains on first use; then rebuilds UserCheatTable from the
// text. Without reload, a cheat listed before at the same body start keeps
// its switch-off part as decided when the text was read. False when the
// block cannot be obtained (MessageLine says so) or the file cannot be
// opened (no text, no cheats). A text cut at the block's limit or a 297th
// header puts "Out of memory for user cheats" in MessageLine.
bool LoadUserCheats(bool reload);

// Writes to the current file what was appended to CheatText behind the part
// that the file holds, and nothing else, in whole or not at all: a write the
// stick cannot take whole (a full stick) leaves the file exactly as it was,
// and the appended text stays in memory for the next save. Refuses (false)
// while the text is not the whole file (cut at the block's limit, or ending
// early at a zero byte inside it), or when the file no longer has the
// length it was loaded with. Before writing, the part the file holds is
// read into the text again (see user_cheats.cpp).
bool SaveUserCheats();

// True when the text holds appended text that no save has written yet.
bool CheatTextHasUnsavedText();

// The appending contract: clears MessageLine, reloads the file so that the
// text equals it, appends "\r\n#cheat ", name, "\r\n" and body (lines each
// ending in "\r\n"), saves and rebuilds UserCheatTable. False, with nothing
// appended, when there is no block, the text is not the whole file, the
// table holds 297 cheats, or the cheat and the terminator would not fit;
// false with the cheat in memory only (CheatTextHasUnsavedText) when the
// save failed.
bool AppendUserCheat(const char* name, const char* body);

// True when CheatText holds the whole current file: a block is held, the
// read was not cut at its limit and no zero byte ends the text inside the
// part the file holds. Only then do saves and appends write.
bool CheatTextIsWholeFile();

// True when the text ends early at a zero byte inside the part the file
// holds (not cut at the block's limit): nothing can be added to that file.
bool CheatTextEndsAtZeroByte();

// Bytes of text before the terminator; 0 without a block.
uint32_t CheatTextLength();

// True when position lies inside the block.
bool InCheatText(const char* position);

// Unload: gives the block back.
void FreeUserCheats();

// Start values: no block, no cheats, the default file path and label.
void InitUserCheatGlobals();
