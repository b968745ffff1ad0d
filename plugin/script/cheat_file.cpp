/*
 * Finds a cheat file by its place in the directory listing and leaves its path and label in two
 * shared buffers. Each selection first resets both to the defaults, so a failed one ends with
 * them, and lists the directory again from the start.
 */
#include "script/cheat_file.h"

#include "core/kernel.h"

char CheatFilePath[kCheatFilePathSize];
char CheatFileLabel[kCheatFilePathSize];

namespace {

constexpr char kCheatDirectory[] = "ms0:/cheats/jxq/";
constexpr char kLabelDirectory[] = "/cheats/jxq/";
constexpr char kDefaultPath[] = "ms0:/cheats/jxq/cheats.txt";
constexpr char kEmptyLabel[] = "<ms0:/cheats/jxq/ directory is empty>";

// One entry at a time, kept off the worker thread's small stack.
SceIoDirent entry;

}  // namespace

void InitCheatFileGlobals() {
  strcpy(CheatFilePath, kDefaultPath);
  strcpy(CheatFileLabel, kEmptyLabel);
}

bool SelectCheatFile(int index) {
  InitCheatFileGlobals();
  int directory = sceIoDopen(kCheatDirectory);
  if (directory < 0) return false;
  int files = 0;
  bool found = false;
  for (;;) {
    memset(&entry, 0, sizeof entry);
    if (sceIoDread(directory, &entry) <= 0) break;
    if (entry.d_stat.st_attr & FIO_SO_IFDIR) continue;  // also "." and ".."
    // Only files advance the count, so index 0 is the first file even behind subdirectories; a
    // negative index matches nothing.
    if (files++ == index) {
      found = true;
      break;
    }
  }
  sceIoDclose(directory);
  if (!found) return false;

  char name[kCheatFileNameMax + 1];
  int length = 0;
  // The cut keeps strcat in bounds: 16 directory characters, 45 of name and the terminator fill
  // the 62 bytes.
  for (; length < kCheatFileNameMax && entry.d_name[length]; ++length) {
    char c = entry.d_name[length];
    name[length] = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  }
  name[length] = 0;
  strcpy(CheatFilePath, kCheatDirectory);
  strcat(CheatFilePath, name);
  strcpy(CheatFileLabel, kLabelDirectory);
  strcat(CheatFileLabel, name);
  return true;
}
