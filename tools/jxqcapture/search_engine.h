// The search over mapped captures: every element of the captured range, at
// the type's step (or at every byte when unaligned), is tested against all
// conditions. The range is cut into chunks that the machine's cores take in
// turn; inside a chunk the conditions are tested a block at a time, each
// one over the whole block in a tight loop, into a mask of the block's
// matches.
#pragma once

#include <cstdint>
#include <vector>

#include "capture_files.h"
#include "scan_tests.h"
#include "scan_types.h"

namespace jxqcapture {

constexpr uint64_t kListEverything = UINT64_MAX;

struct SearchPlan {
  const ScanType* type = nullptr;
  bool unaligned = false;  // an element at every byte, not only at multiples of the size
  std::vector<Condition> conditions;
  uint64_t listLimit = 100;  // how many matches to keep, from the lowest address up
  int threads = 0;           // 0: one per core, at most one per four chunks of the captures read
};

struct SearchResult {
  uint64_t matchCount = 0;
  std::vector<uint32_t> offsets;  // into the captures, ascending: the first listLimit matches
};

void RunSearch(const CaptureSet& captures, const SearchPlan& plan, SearchResult* result);

}  // namespace jxqcapture
