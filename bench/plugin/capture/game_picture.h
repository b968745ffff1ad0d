// A console for the capture benchmarks: the stand-in game booted with the
// plug-in's globals, its display the game's picture or a synthetic one, the
// photo folder on the stick. The picture is kept, so that PutBack shows it
// again before each capture, without the previous one's progress marks.
// One console exists per process: one GamePicture at a time.
#pragma once

#include <cstdint>
#include <vector>

#include "synthetic_pictures.h"

class GamePicture {
 public:
  explicit GamePicture(SyntheticPicture kind = SyntheticPicture::kStandIn);
  ~GamePicture();
  bool Ready() const;
  void PutBack();

 private:
  std::vector<uint8_t> picture_;
};
