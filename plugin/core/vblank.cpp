/*
 * Paces frame loops; the fallback sleep keeps a failed wait from spinning.
 */
#include "core/vblank.h"

#include "core/kernel.h"

namespace {

constexpr uint32_t kFrameMicros = 33333;

}  // namespace

void WaitVblank() {
  if (sceDisplayWaitVblankStart() != 0) sceKernelDelayThread(kFrameMicros);
}
