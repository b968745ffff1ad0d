#include "pointer_scan.h"

#include <algorithm>
#include <atomic>
#include <thread>

namespace jxqcapture {
namespace {

// The partial paths that have gone the same number of hops back: for each,
// the address reached in every capture with an address, the partial path
// one hop shorter it came from, and the offset of its hop.
struct Level {
  size_t width = 0;  // captures with an address
  std::vector<uint32_t> nodes;
  std::vector<uint32_t> parents;
  std::vector<uint32_t> offsets;
  size_t Count() const { return parents.size(); }
  const uint32_t* Nodes(size_t i) const { return nodes.data() + i * width; }
};

// A word that points offset bytes before a partial path's address.
struct Way {
  uint32_t offset;
  uint32_t source;  // console address of the word
  bool operator<(const Way& other) const {
    return offset != other.offset ? offset < other.offset : source < other.source;
  }
};

struct ScanContext {
  const PointerScanPlan& plan;
  const CaptureSet& captures;
  const std::vector<PointerMap>& maps;  // of the captures with an address, in their order
  std::vector<std::vector<Way>> ways;   // one list per capture with an address, reused
  PointerScanResult* result;
};

void CollectWays(const PointerMap& map, uint32_t node, uint32_t maxOffset, std::vector<Way>* ways) {
  ways->clear();
  const uint32_t low = node - kUserMemoryStart > maxOffset ? node - maxOffset : kUserMemoryStart;
  ForEachPointerInto(map, low, node, [&](uint32_t source, uint32_t value) {
    ways->push_back(Way{node - value, source + kUserMemoryStart});
  });
  std::sort(ways->begin(), ways->end());
}

bool StartAllowed(const PointerScanPlan& plan, uint32_t start) {
  return plan.startAllowed == nullptr || plan.startAllowed(start, plan.context);
}

// A partial path whose words all stand at one address is a path, when it
// may start there and can be followed in the captures that only filter.
void TakePath(ScanContext& scan, const std::vector<Level>& levels, const Level& level, size_t index) {
  const uint32_t start = level.Nodes(index)[0];
  for (size_t k = 1; k < level.width; ++k) {
    if (level.Nodes(index)[k] != start) return;
  }
  if (!StartAllowed(scan.plan, start)) return;
  PointerPath path;
  path.start = start;
  path.depth = static_cast<int>(levels.size());  // the levels behind this one, and this one
  size_t at = index;
  const Level* from = &level;
  for (int hop = 0; hop < path.depth; ++hop) {
    path.offsets[hop] = from->offsets[at];
    at = from->parents[at];
    from = hop + 1 < path.depth ? &levels[levels.size() - 1 - hop] : nullptr;
  }
  for (int k = 0; k < scan.captures.count; ++k) {
    if (scan.plan.targets[k] == 0 && FollowPath(scan.captures.bytes[k], path) == 0) return;
  }
  scan.result->paths.push_back(path);
}

// Every combination of one way per capture, all with the same offset: the
// ranges [first[k], last[k]) of each capture's ways. False once the level is full.
bool AddCombinations(ScanContext& scan, const std::vector<Level>& levels, Level* next, uint32_t parent,
                     const size_t* first, const size_t* last) {
  const size_t width = next->width;
  size_t pick[kMaxCaptures];
  std::copy(first, first + width, pick);
  for (;;) {
    if (next->Count() >= kMaxPartialPaths) return false;
    for (size_t k = 0; k < width; ++k) next->nodes.push_back(scan.ways[k][pick[k]].source);
    next->parents.push_back(parent);
    next->offsets.push_back(scan.ways[0][first[0]].offset);
    TakePath(scan, levels, *next, next->Count() - 1);
    size_t k = 0;
    while (k < width && ++pick[k] == last[k]) {
      pick[k] = first[k];
      ++k;
    }
    if (k == width) return true;
  }
}

// One hop further back from every partial path of the last level. False
// when the next level was cut.
bool Expand(ScanContext& scan, std::vector<Level>& levels, Level* next) {
  const Level& level = levels.back();
  const size_t width = level.width;
  for (size_t i = 0; i < level.Count(); ++i) {
    for (size_t k = 0; k < width; ++k) {
      CollectWays(scan.maps[k], level.Nodes(i)[k], scan.plan.maxOffset, &scan.ways[k]);
      if (scan.ways[k].empty()) break;
    }
    // A merge on the offset: the ways of capture 0 lead, the others follow.
    size_t cursor[kMaxCaptures] = {};
    size_t first[kMaxCaptures], last[kMaxCaptures];
    const std::vector<Way>& lead = scan.ways[0];
    for (size_t w = 0; w < lead.size();) {
      const uint32_t offset = lead[w].offset;
      first[0] = w;
      while (w < lead.size() && lead[w].offset == offset) ++w;
      last[0] = w;
      bool everywhere = true;
      for (size_t k = 1; k < width && everywhere; ++k) {
        const std::vector<Way>& ways = scan.ways[k];
        while (cursor[k] < ways.size() && ways[cursor[k]].offset < offset) ++cursor[k];
        first[k] = cursor[k];
        while (cursor[k] < ways.size() && ways[cursor[k]].offset == offset) ++cursor[k];
        last[k] = cursor[k];
        everywhere = first[k] != last[k];
      }
      if (everywhere && !AddCombinations(scan, levels, next, static_cast<uint32_t>(i), first, last)) return false;
    }
    for (size_t k = 0; k < width; ++k) scan.ways[k].clear();
  }
  return true;
}

bool PathOrder(const PointerPath& a, const PointerPath& b) {
  if (a.depth != b.depth) return a.depth < b.depth;
  if (a.start != b.start) return a.start < b.start;
  return std::lexicographical_compare(a.offsets, a.offsets + a.depth, b.offsets, b.offsets + b.depth);
}

}  // namespace

void BuildPointerMaps(const CaptureSet& captures, int threads, std::vector<PointerMap>* maps) {
  maps->assign(static_cast<size_t>(captures.count), PointerMap{});
  std::atomic<int> next{0};
  auto work = [&] {
    for (int k = next++; k < captures.count; k = next++) BuildPointerMap(captures.bytes[k], &(*maps)[k]);
  };
  unsigned count = threads > 0 ? static_cast<unsigned>(threads) : std::max(1u, std::thread::hardware_concurrency());
  count = std::min<unsigned>(count, static_cast<unsigned>(std::max(captures.count, 1)));
  std::vector<std::thread> workers;
  for (unsigned t = 1; t < count; ++t) workers.emplace_back(work);
  work();
  for (std::thread& worker : workers) worker.join();
}

uint32_t FollowPath(const uint8_t* capture, const PointerPath& path) {
  uint32_t at = path.start;
  for (int hop = 0; hop < path.depth; ++hop) {
    if (!InUserMemory(at) || at % 4 != 0) return 0;
    const uint32_t pointer = CaptureWord(capture, at - kUserMemoryStart);
    if (!InUserMemory(pointer)) return 0;
    at = pointer + path.offsets[hop];
  }
  return InUserMemory(at) ? at : 0;
}

void ScanPointers(const CaptureSet& captures, const PointerScanPlan& plan, PointerScanResult* result) {
  result->paths.clear();
  result->cutAtDepth = 0;
  CaptureSet located;  // the captures with an address, whose maps the walk reads
  std::vector<uint32_t> roots;
  for (int k = 0; k < captures.count; ++k) {
    if (plan.targets[k] == 0) continue;
    located.bytes[located.count++] = captures.bytes[k];
    roots.push_back(plan.targets[k]);
  }
  located.size = captures.size;
  std::vector<PointerMap> maps;
  BuildPointerMaps(located, plan.threads, &maps);

  ScanContext scan{plan, captures, maps, std::vector<std::vector<Way>>(roots.size()), result};
  std::vector<Level> levels(1);
  levels[0].width = roots.size();
  levels[0].nodes = roots;
  levels[0].parents.push_back(0);
  levels[0].offsets.push_back(0);
  for (int depth = 1; depth <= plan.depth && levels.back().Count() > 0; ++depth) {
    Level next;
    next.width = roots.size();
    if (!Expand(scan, levels, &next) && result->cutAtDepth == 0) result->cutAtDepth = depth;
    levels.push_back(std::move(next));
  }
  std::sort(result->paths.begin(), result->paths.end(), PathOrder);
}

}  // namespace jxqcapture
