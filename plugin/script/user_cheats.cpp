#include "script/user_cheats.h"

#include "core/formatted_text.h"
#include "core/kernel.h"
#include "core/menu.h"
#include "script/cheat_file.h"
#include "script/script_text.h"

char* CheatText;
UserCheatList UserCheatTable;

namespace {

constexpr int kUserPartition = 1;
constexpr int kFileMode = 0777;

struct CheatTextBlock {
  int blockId;          // the partition block, -1 while none is held
  uint32_t fileLength;  // how many bytes at the start of the text the file holds
  bool textCut;         // the read filled the block: the file may go on behind it
  bool fileExists;      // the last load opened the file
};
CheatTextBlock block = {-1, 0, false, false};

bool ObtainBlock() {
  int id = sceKernelAllocPartitionMemory(kUserPartition, "UserCheats", PSP_SMEM_Low, kCheatTextBlockSize, nullptr);
  if (id < 0) return false;
  void* head = sceKernelGetBlockHeadAddr(id);
  if (head == nullptr) {
    sceKernelFreePartitionMemory(id);
    return false;
  }
  block.blockId = id;
  CheatText = static_cast<char*>(head);
  return true;
}

// Reads up to count bytes of an open file into the text; how many it got.
uint32_t ReadInto(int file, uint32_t count) {
  uint32_t total = 0;
  while (total < count) {
    int got = sceIoRead(file, CheatText + total, count - total);
    if (got <= 0) break;
    total += static_cast<uint32_t>(got);
  }
  return total;
}

// False when the file cannot be opened: the text is then empty.
bool ReadCurrentFile() {
  memset(CheatText, 0, kCheatTextBlockSize);
  block.fileLength = 0;
  block.textCut = false;
  block.fileExists = false;
  int file = sceIoOpen(CheatFilePath, PSP_O_RDONLY, kFileMode);
  if (file <= 0) return false;
  const uint32_t total = ReadInto(file, kCheatFileReadMax);
  sceIoClose(file);
  block.fileLength = total;
  block.textCut = total == kCheatFileReadMax;
  block.fileExists = true;
  return true;
}

// Runs take comments out of the text in memory, so before a save the part
// that the file holds is read again: the text then holds the file's own
// bytes, and a write cut short can put the file back from them. Comment
// removal keeps every cheat's bounds, so the table stays as it is, and the
// next run takes the comments out again. False when the file no longer
// holds exactly those bytes' worth; its length is looked at first, so that
// a file that changed its length leaves the text in memory as it was.
bool ReadFilePartAgain() {
  if (!block.fileExists) return true;
  int file = sceIoOpen(CheatFilePath, PSP_O_RDONLY, kFileMode);
  if (file <= 0) return false;
  const bool same = sceIoLseek(file, 0, PSP_SEEK_END) == static_cast<int64_t>(block.fileLength) &&
                    sceIoLseek(file, 0, PSP_SEEK_SET) == 0 && ReadInto(file, block.fileLength) == block.fileLength;
  sceIoClose(file);
  return same;
}

// After an append that did not go in whole: the file as the last load
// found it, written again from the text, or removed when there was none.
// Cutting it back frees the room the append took, so the old bytes fit.
void PutFileBack() {
  if (!block.fileExists) {
    sceIoRemove(CheatFilePath);
    return;
  }
  int file = sceIoOpen(CheatFilePath, PSP_O_WRONLY | PSP_O_TRUNC, kFileMode);
  if (file <= 0) return;
  if (block.fileLength > 0) sceIoWrite(file, CheatText, block.fileLength);
  sceIoClose(file);
}

const char* NextLineEnd(const char* p) {
  while (*p && *p != '\n') ++p;
  return p;
}

uint32_t Offset(const char* p) { return static_cast<uint32_t>(p - CheatText); }

// The switch-off part, if the first '#' after the body start begins "#off".
// The search looks at the text as loaded, comments and all, before any run
// removed them.
void FindSwitchOffPart(UserCheat& cheat) {
  const char* mark = strchr(CheatText + cheat.bodyStart, '#');
  const char* part = mark;
  if (mark == nullptr || !MatchKeyword(part, "#off")) {
    cheat.offMark = cheat.offStart = kNoSwitchOffPart;
    return;
  }
  cheat.offMark = Offset(mark);
  cheat.offStart = Offset(part);
}

// Lists the cheats of the text. The first `known` entries of the table are
// those of the same text parsed before: a cheat still found at the same
// body start keeps its switch-off decision, which runs since may have made
// from text with comments removed.
void ParseCheats(int known) {
  const uint32_t length = static_cast<uint32_t>(strlen(CheatText));
  const char* cursor = CheatText;
  while (*cursor && UserCheatTable.count < kMaxUserCheats) {
    cursor = SkipBlanks(cursor);
    const char* header = cursor;
    if (MatchKeyword(cursor, "#cheat")) {
      if (UserCheatTable.count > 0) UserCheatTable.cheats[UserCheatTable.count - 1].end = Offset(header);
      const bool wasKnown = UserCheatTable.count < known;
      UserCheat& cheat = UserCheatTable.cheats[UserCheatTable.count++];
      const uint32_t previousBody = cheat.bodyStart;
      cheat.nameStart = Offset(cursor);
      cursor = NextLineEnd(cursor);
      cheat.bodyStart = Offset(cursor);
      if (!wasKnown || cheat.bodyStart != previousBody) FindSwitchOffPart(cheat);
      cheat.end = length;
    }
    cursor = NextLineEnd(cursor);
  }
}

char* AppendText(char* end, const char* text) {
  while (*text) *end++ = *text++;
  return end;
}

}  // namespace

void InitUserCheatGlobals() {
  InitCheatFileGlobals();
  CheatText = nullptr;
  block = {-1, 0, false, false};
  UserCheatTable.count = 0;
  UserCheatTable.constructionCheat = -1;
  SetUserCheatRowCount(0);
}

uint32_t CheatTextLength() { return CheatText ? static_cast<uint32_t>(strlen(CheatText)) : 0; }

bool InCheatText(const char* position) {
  return CheatText != nullptr && position >= CheatText && position < CheatText + kCheatTextBlockSize;
}

// The text is the whole file when nothing was cut and no zero byte ends it
// inside the part the file holds.
bool CheatTextIsWholeFile() { return CheatText != nullptr && !block.textCut && CheatTextLength() >= block.fileLength; }

bool CheatTextEndsAtZeroByte() {
  return CheatText != nullptr && !block.textCut && CheatTextLength() < block.fileLength;
}

namespace {

bool LoadCheatTable(bool reload) {
  const int known = reload ? 0 : UserCheatTable.count;
  UserCheatTable.count = 0;
  UserCheatTable.constructionCheat = -1;
  if (reload) {
    if (CheatText == nullptr && !ObtainBlock()) {
      // The block address obtained, which is none.
      FormatText(MessageLine, kMessageLineSize, "LoadUserCheats malloc error!  %08x", 0u);
      return false;
    }
    if (!ReadCurrentFile()) return false;
  }
  if (CheatText == nullptr) return false;
  ParseCheats(known);
  if (block.textCut || UserCheatTable.count == kMaxUserCheats) strcpy(MessageLine, "Out of memory for user cheats");
  return true;
}

}  // namespace

bool LoadUserCheats(bool reload) {
  const bool loaded = LoadCheatTable(reload);
  SetUserCheatRowCount(UserCheatTable.count);
  return loaded;
}

bool CheatTextHasUnsavedText() { return CheatTextIsWholeFile() && CheatTextLength() > block.fileLength; }

// The appended text goes in whole or not at all: the file's length after
// the write tells, whatever the write returned.
bool SaveUserCheats() {
  if (!CheatTextIsWholeFile()) return false;
  const uint32_t length = CheatTextLength();
  if (length == block.fileLength) return true;
  if (!ReadFilePartAgain()) return false;
  int file = sceIoOpen(CheatFilePath, PSP_O_WRONLY | PSP_O_CREAT | PSP_O_APPEND, kFileMode);
  if (file <= 0) return false;
  const uint32_t pending = length - block.fileLength;
  const int written = sceIoWrite(file, CheatText + block.fileLength, pending);
  const int64_t fileEnd = sceIoLseek(file, 0, PSP_SEEK_END);
  sceIoClose(file);
  if (written == static_cast<int>(pending) && fileEnd == static_cast<int64_t>(length)) {
    block.fileLength = length;
    block.fileExists = true;
    return true;
  }
  // A file that was not there is taken away again even when nothing went
  // into it: opening it made it.
  if (fileEnd != static_cast<int64_t>(block.fileLength) || !block.fileExists) PutFileBack();
  return false;
}

bool AppendUserCheat(const char* name, const char* body) {
  MessageLine[0] = 0;
  LoadUserCheats(true);  // a missing file is appended to as a new one
  if (!CheatTextIsWholeFile() || UserCheatTable.count == kMaxUserCheats) return false;
  static constexpr char kHeader[] = "\r\n#cheat ";
  uint32_t length = CheatTextLength();
  uint32_t added = static_cast<uint32_t>(sizeof kHeader - 1 + strlen(name) + 2 + strlen(body));
  if (length + added + 1 > kCheatTextBlockSize) return false;
  char* end = AppendText(CheatText + length, kHeader);
  end = AppendText(end, name);
  end = AppendText(end, "\r\n");
  end = AppendText(end, body);
  *end = 0;
  bool saved = SaveUserCheats();
  LoadUserCheats(false);
  return saved;
}

void FreeUserCheats() {
  if (block.blockId >= 0) sceKernelFreePartitionMemory(block.blockId);
  InitUserCheatGlobals();
}
