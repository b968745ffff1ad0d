// The frames whose cost the frame-pass benchmarks measure, by name: the
// menu closed or open on a page, without user cheats or with a file of them
// switched on or off. Shared by the callgrind benchmark (frame_pass_bench)
// and the console instruction count under qemu-mipsel (measure-mipsel).
#pragma once

#include <string>

struct FrameSetup {
  const char* name;
  bool menuOpen;
  int page;                // 0, 100 or 200
  const char* cheats;      // the user cheat file's text; null: no file
  const char* moreCheats;  // appended to the file, or null
  bool cheatsOn;           // every user cheat of the file switched on
};

extern const FrameSetup kFrameSetups[];
extern const int kFrameSetupCount;

// Writes the setup's user cheat file onto the memory stick folder (nothing
// for a setup without one); false with `error` set.
bool WriteFrameSetupCheats(const FrameSetup& setup, const std::string& stick, std::string* error);

// The console with the stand-in game and the plug-in's worker thread, as
// the firmware loader starts it, attached and past its first frame, then
// put into the setup's state and run for a few warm-up frames; booted
// through the harness on a temporary memory stick, removed with the record.
class AttachedPlugin {
 public:
  explicit AttachedPlugin(const FrameSetup& setup);
  ~AttachedPlugin();
  AttachedPlugin(const AttachedPlugin&) = delete;
  AttachedPlugin& operator=(const AttachedPlugin&) = delete;
  // The plug-in attached and is in the setup's state, without a fault.
  bool Ready() const { return ready_; }

 private:
  bool ready_ = false;
};
