// The file a capture is written to: the sink of the screenshot and video
// writers. It keeps count of what the file holds and remembers a write that
// came up short (a full or failing memory stick), so that a writer checks
// once where it matters instead of after every write, and a damaged file is
// never taken for a finished one.
#pragma once

#include <cstdint>

struct CaptureFile {
  int descriptor;   // the open file, or 0 when none is open
  uint32_t length;  // the write position: bytes stored so far, counted from the last seek
  bool whole;       // every write so far stored all of its bytes
};

// Creates or truncates path for writing with mode 0777. False when it cannot
// be opened; the file is then closed (descriptor 0).
bool CreateCaptureFile(CaptureFile& file, const char* path);
// Appends size bytes. False, and the file is no longer whole, when fewer were
// stored; once it is not whole, nothing more is written.
bool WriteCapture(CaptureFile& file, const void* bytes, uint32_t size);
// Moves the write position to offset, so that what follows replaces the
// bytes from there on; length then counts up from offset. False, and nothing
// more is written, when the file is not whole or the kernel refused.
bool SeekCapture(CaptureFile& file, uint32_t offset);
// Closes the file; true when it was whole and the close succeeded.
bool CloseCaptureFile(CaptureFile& file);
