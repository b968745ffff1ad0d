// jxqsim's window on plain Xlib: one window of fixed size, a client-side
// image that holds the display doubled, and the keyboard read as key press
// and release events.
//
// The console's header comes before Xlib's, whose DisplayWidth macro would
// otherwise swallow the console's function of that name.
#include "console/console.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <bit>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "frame_pacer.h"
#include "keyboard_pad.h"
#include "window.h"
#include "window_picture.h"

namespace jxqsim {
namespace {

constexpr int kWindowWidth = sim::kScreenWidth * kWindowScale;
constexpr int kWindowHeight = sim::kScreenHeight * kWindowScale;

struct WindowState {
  Display* display;
  Window window;
  Atom deleteWindow;   // WM_DELETE_WINDOW: the window manager's close button
  GC gc;
  XImage* image;       // the display doubled, in the visual's pixel layout
  PixelLayout layout;  // of the visual's pixels
  bool closing;        // closed, Escape, or the window destroyed
  bool destroyed;      // the window is gone already: nothing to destroy
  bool displayLost;    // the X connection broke: no more X calls
};

WindowState Win;

// When the connection to the display breaks, Xlib calls its I/O error
// handler and then its exit handler, and ends the process unless both
// return. These return: the display's calls do nothing from then on, and
// the run ends cleanly at the next frame.
int NoteDisplayLost(Display*) {
  Win.displayLost = true;
  return 0;
}
void StayAfterDisplayLost(Display*, void*) { Win.displayLost = true; }

// The shift of an 8-bit channel mask, or -1 for any other mask.
int ChannelShift(unsigned long mask) {
  if (std::popcount(mask) != 8) return -1;
  int shift = std::countr_zero(mask);
  return (mask >> shift) == 0xFF ? shift : -1;
}

// The window's image in the visual's pixel layout; false unless the visual
// is true colour with 8-bit channels in 32-bit pixels.
bool MakeImage(std::string* why) {
  int screen = DefaultScreen(Win.display);
  Visual* visual = DefaultVisual(Win.display, screen);
  Win.layout = PixelLayout{ChannelShift(visual->red_mask), ChannelShift(visual->green_mask), ChannelShift(visual->blue_mask)};
  if (visual->c_class != TrueColor || Win.layout.redShift < 0 || Win.layout.greenShift < 0 || Win.layout.blueShift < 0) {
    *why = "the display has no 24-bit true-colour visual";
    return false;
  }
  char* pixels = static_cast<char*>(std::calloc(static_cast<size_t>(kWindowWidth) * kWindowHeight, 4));
  if (pixels == nullptr) {
    *why = "no memory for the window's picture";
    return false;
  }
  Win.image = XCreateImage(Win.display, visual, DefaultDepth(Win.display, screen), ZPixmap, 0, pixels, kWindowWidth,
                           kWindowHeight, 32, kWindowWidth * 4);
  if (Win.image == nullptr || Win.image->bits_per_pixel != 32) {
    if (Win.image != nullptr) XDestroyImage(Win.image);
    else std::free(pixels);
    Win.image = nullptr;
    *why = "the display does not take 32-bit pixels";
    return false;
  }
  // The pixels are written as host words; XPutImage swaps them for a server
  // of the other byte order.
  Win.image->byte_order = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
  return true;
}

void MakeWindow() {
  int screen = DefaultScreen(Win.display);
  Win.window = XCreateSimpleWindow(Win.display, RootWindow(Win.display, screen), 0, 0, kWindowWidth, kWindowHeight, 0,
                                   BlackPixel(Win.display, screen), BlackPixel(Win.display, screen));
  XSizeHints* size = XAllocSizeHints();
  if (size != nullptr) {
    size->flags = PMinSize | PMaxSize;
    size->min_width = size->max_width = kWindowWidth;
    size->min_height = size->max_height = kWindowHeight;
    XSetWMNormalHints(Win.display, Win.window, size);
    XFree(size);
  }
  XStoreName(Win.display, Win.window, kKeyboardPadTitle);
  Win.deleteWindow = XInternAtom(Win.display, "WM_DELETE_WINDOW", False);
  XSetWMProtocols(Win.display, Win.window, &Win.deleteWindow, 1);
  XSelectInput(Win.display, Win.window, KeyPressMask | KeyReleaseMask | FocusChangeMask | ExposureMask | StructureNotifyMask);
  // A held key then repeats as presses alone, not as release-press pairs
  // that would let go of the pad button between them.
  XkbSetDetectableAutoRepeat(Win.display, True, nullptr);
  Win.gc = XCreateGC(Win.display, Win.window, 0, nullptr);
  XMapWindow(Win.display, Win.window);
  XFlush(Win.display);
}

void Present() {
  XPutImage(Win.display, Win.window, Win.gc, Win.image, 0, 0, 0, 0, kWindowWidth, kWindowHeight);
  XFlush(Win.display);
}

void HandleEvent(const XEvent& event, KeyboardPad* pad) {
  switch (event.type) {
    case KeyPress:
    case KeyRelease: {
      XKeyEvent key = event.xkey;
      KeySym keysym = XLookupKeysym(&key, 0);
      if (keysym == XK_Escape) Win.closing |= event.type == KeyPress;
      else KeyboardPadKey(pad, keysym, event.type == KeyPress);
      break;
    }
    case FocusOut:
      ReleaseKeyboardPad(pad);
      break;
    case Expose:
      if (event.xexpose.count == 0) Present();
      break;
    case ClientMessage:
      if (static_cast<Atom>(event.xclient.data.l[0]) == Win.deleteWindow) Win.closing = true;
      break;
    case DestroyNotify:
      Win.destroyed = Win.closing = true;
      break;
  }
}

void HandleEvents(KeyboardPad* pad) {
  while (!Win.displayLost && !Win.destroyed && XPending(Win.display) > 0) {
    XEvent event;
    XNextEvent(Win.display, &event);
    HandleEvent(event, pad);
  }
}

// On a lost display Xlib only frees its records: nothing reaches a server.
void CloseWindow() {
  XDestroyImage(Win.image);
  XFreeGC(Win.display, Win.gc);
  if (!Win.destroyed && !Win.displayLost) XDestroyWindow(Win.display, Win.window);
  XCloseDisplay(Win.display);
  Win = WindowState{};
}

int64_t HostNanos() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

bool OpenWindow(std::string* why) {
  const char* name = std::getenv("DISPLAY");
  if (name == nullptr || *name == 0) {
    *why = "$DISPLAY is not set";
    return false;
  }
  Win = WindowState{};
  Win.display = XOpenDisplay(nullptr);
  if (Win.display == nullptr) {
    *why = std::string("cannot open the display ") + name;
    return false;
  }
  if (!MakeImage(why)) {
    XCloseDisplay(Win.display);
    Win = WindowState{};
    return false;
  }
  XSetIOErrorHandler(NoteDisplayLost);
  XSetIOErrorExitHandler(Win.display, StayAfterDisplayLost, nullptr);
  MakeWindow();
  return true;
}

WindowOutcome RunWindow() {
  KeyboardPad pad{};
  FramePacer pacer;
  StartPacer(&pacer, HostNanos());
  WindowOutcome outcome = WindowOutcome::Closed;
  for (;;) {
    HandleEvents(&pad);
    if (Win.displayLost) outcome = WindowOutcome::DisplayLost;
    if (Win.displayLost || Win.closing) break;
    PadSample sample = SampleKeyboardPad(&pad);
    sim::SetPad(sample.buttons, sample.stickX, sample.stickY);
    sim::RunFrames(1);
    if (sim::Faulted()) {
      outcome = WindowOutcome::Faulted;
      break;
    }
    DrawDoubledDisplay(reinterpret_cast<uint32_t*>(Win.image->data), Win.image->bytes_per_line / 4, Win.layout);
    Present();
    std::this_thread::sleep_for(std::chrono::nanoseconds(PaceNextFrame(&pacer, HostNanos())));
  }
  CloseWindow();
  return outcome;
}

}  // namespace jxqsim
