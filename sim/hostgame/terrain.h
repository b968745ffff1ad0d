// The stand-in world's map: a flat island with a grid of streets every
// 100 m, beaches along its shore and the sea around it.
#pragma once

namespace hostgame {

enum Terrain { kGrass, kRoad, kSand, kWater };

constexpr float kStreetSpacing = 100.0f;
constexpr float kStreetHalfWidth = 6.0f;
constexpr float kIslandWest = -1900.0f, kIslandEast = 700.0f;
constexpr float kIslandSouth = -1900.0f, kIslandNorth = 1500.0f;
constexpr float kBeachWidth = 30.0f;

Terrain TerrainAt(float x, float y);

// Distance to the nearest street centre line along one axis.
float StreetOffset(float coordinate);

}  // namespace hostgame
