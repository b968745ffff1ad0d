// sceDisplay_driver: the buffer on display, and the vertical-blank wait
// (one of the calls in which control passes between the parties).
#include "console/console_internal.h"
#include "console/lockstep.h"
#include "core/kernel.h"

namespace sim {
namespace {

struct Display {
  uint32_t address;
  int width;  // stride in pixels
  int pixelFormat;
};
Display gDisplay;

}  // namespace

void ResetDisplay() { gDisplay = Display{0x04178000, 512, PSP_DISPLAY_PIXEL_FORMAT_8888}; }

void SetDisplayBuffer(uint32_t address, int width, int pixelFormat) { gDisplay = Display{address, width, pixelFormat}; }
uint32_t DisplayAddress() { return gDisplay.address; }
int DisplayWidth() { return gDisplay.width; }

}  // namespace sim

extern "C" int sceDisplayGetFrameBuf(uint32_t* topAddress, int* bufferWidth, int* pixelFormat, int /*sync*/) {
  sim::CheckTurn("sceDisplayGetFrameBuf");
  if (topAddress) *topAddress = sim::gDisplay.address;
  if (bufferWidth) *bufferWidth = sim::gDisplay.width;
  if (pixelFormat) *pixelFormat = sim::gDisplay.pixelFormat;
  return 0;
}

extern "C" int sceDisplayWaitVblankStart(void) {
  sim::CheckTurn("sceDisplayWaitVblankStart");
  if (sim::TakeInjectedFault(sim::Injected::VblankWait)) return sim::kInjectedError;
  sim::WaitForVblank();
  return 0;
}
