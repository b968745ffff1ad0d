// Which user cheat file is current: the files of ms0:/cheats/jxq/, in the
// order the directory lists them.
#pragma once

constexpr int kCheatFilePathSize = 62;  // "ms0:/cheats/jxq/" and a 45-character name
constexpr int kCheatFileNameMax = 45;

extern char CheatFilePath[kCheatFilePathSize];   // the current file
extern char CheatFileLabel[kCheatFilePathSize];  // what the File row shows

// Makes the index-th file (0-based; subdirectories are not counted) of the
// cheat directory current, its name cut to 45 characters and lower-cased.
// False when the directory cannot be listed or has fewer files; the path and
// label are then the defaults ("ms0:/cheats/jxq/cheats.txt", and the
// directory-is-empty label).
bool SelectCheatFile(int index);

// Start values: the default path and label.
void InitCheatFileGlobals();
