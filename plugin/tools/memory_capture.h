// Saving user memory to the memory stick. A capture file is a raw image of
// the captured range without any header: byte i is the byte at 0x08400000 + i
// at the moment of capture, so every file is exactly 0x1C00000 bytes long.
#pragma once

// Creates or truncates path (mode 0777) and writes the captured range to it
// in one call. True only when the file opened and the write reported every
// byte; after a failure a partly written file may remain.
bool WriteCapture(const char* path);

// Takes capture n + 1 with the game's main thread suspended, showing
// "CAPTURING MEMORY" for 15 frames first. On success the count grows and the
// new capture's test starts as == Capture1 (none for capture 1); on failure
// nothing changes and no message is shown.
void TakeCapture();

// Removes every capture, from the highest number down; a file that cannot be
// removed is left, as the next capture of its number overwrites it.
void ClearCaptures();
