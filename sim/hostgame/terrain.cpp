/*
 * Classifies a point by its distance from the shore first, so streets end at the beach.
 */
#include "terrain.h"

#include <cmath>

namespace hostgame {

// For 140 the nearest line is 100, an offset of 40.
float StreetOffset(float c) { return std::fabs(c - std::round(c / kStreetSpacing) * kStreetSpacing); }

Terrain TerrainAt(float x, float y) {
  float inland = std::fmin(std::fmin(x - kIslandWest, kIslandEast - x), std::fmin(y - kIslandSouth, kIslandNorth - y));
  if (inland < 0.0f) return kWater;
  if (inland < kBeachWidth) return kSand;
  if (StreetOffset(x) < kStreetHalfWidth || StreetOffset(y) < kStreetHalfWidth) return kRoad;
  return kGrass;
}

}  // namespace hostgame
