/*
 * Each operation folds its outcome into the file's whole flag, and writing and seeking refuse to
 * start once it is false, so one failure sticks until the file is closed or created anew.
 */
#include "capture/capture_file.h"

#include "core/kernel.h"

namespace {

constexpr int kFileMode = 0777;

}  // namespace

bool CreateCaptureFile(CaptureFile& file, const char* path) {
  const int descriptor = sceIoOpen(path, PSP_O_WRONLY | PSP_O_CREAT | PSP_O_TRUNC, kFileMode);
  file = {descriptor > 0 ? descriptor : 0, 0, descriptor > 0};
  return file.whole;
}

bool WriteCapture(CaptureFile& file, const void* bytes, uint32_t size) {
  if (!file.whole) return false;
  const int stored = sceIoWrite(file.descriptor, bytes, size);
  if (stored > 0) file.length += static_cast<uint32_t>(stored);
  // A kernel error is negative, so it differs from size as well: whole is cleared while length
  // stays.
  file.whole = stored == static_cast<int>(size);
  return file.whole;
}

bool SeekCapture(CaptureFile& file, uint32_t offset) {
  if (!file.whole) return false;
  file.whole = sceIoLseek(file.descriptor, offset, PSP_SEEK_SET) == offset;
  if (file.whole) file.length = offset;
  return file.whole;
}

bool CloseCaptureFile(CaptureFile& file) {
  const bool closed = sceIoClose(file.descriptor) >= 0;
  const bool whole = file.whole && closed;
  file = {0, 0, false};
  return whole;
}
