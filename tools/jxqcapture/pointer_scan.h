// The pointer scan: which fixed addresses lead, through a pointer and an
// offset per hop, to a value that sits elsewhere in every boot. A path is
// a start address and one offset per hop; it holds in a capture when the
// word at the start is a pointer inside user memory, the word at that
// pointer plus the first offset the next one, and so on, until the last
// pointer plus the last offset is the capture's address of the value.
//
// The scan walks back from the value in all captures with an address at
// once: a partial path is the tuple of the addresses it has reached in
// each of them and the offsets behind it, and it goes one hop further
// only through words that point the same offset before its address in
// every capture. It is a path once those words stand at one address in
// all of them. Captures without an address only filter the paths found.
#pragma once

#include <cstdint>
#include <vector>

#include "capture_files.h"
#include "pointer_map.h"

namespace jxqcapture {

constexpr int kMaxPathDepth = 4;
constexpr uint32_t kMaxPathOffset = 0x10000;
// Partial paths kept for each hop: the scan stays bounded however many
// pointers a capture holds, and says when this cut it.
constexpr size_t kMaxPartialPaths = 1u << 18;

struct PointerPath {
  uint32_t start = 0;  // console address, the same in every capture
  int depth = 0;
  uint32_t offsets[kMaxPathDepth] = {};  // from the start's hop to the value's
};

struct PointerScanPlan {
  int depth = 3;
  uint32_t maxOffset = 0x1000;
  std::vector<uint32_t> targets;  // per capture: the value's console address, or 0 to filter only
  bool (*startAllowed)(uint32_t start, const void* context) = nullptr;  // null: anywhere
  const void* context = nullptr;
  int threads = 0;  // reverse maps built side by side; 0: one per core
};

struct PointerScanResult {
  std::vector<PointerPath> paths;  // every path found, shortest first, then by start and offsets
  int cutAtDepth = 0;              // the first hop whose partial paths were cut to kMaxPartialPaths, or 0
};

void BuildPointerMaps(const CaptureSet& captures, int threads, std::vector<PointerMap>* maps);

// Where the path ends in a capture: the address it reaches, or 0 when a
// pointer on the way lies outside user memory or a word read would.
uint32_t FollowPath(const uint8_t* capture, const PointerPath& path);

void ScanPointers(const CaptureSet& captures, const PointerScanPlan& plan, PointerScanResult* result);

}  // namespace jxqcapture
