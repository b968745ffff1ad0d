// The named places the Teleport row offers. Record 0 stands for the marker
// the player placed on the game's map; its stored coordinates are not used.
#pragma once

struct TeleportDestination {
  const char* name;  // as printed on the row
  float x, y, z;     // world metres, Z is height
};

constexpr int kTeleportDestinationCount = 49;
constexpr int kMapMarkerDestination = 0;
extern const TeleportDestination TeleportDestinations[kTeleportDestinationCount];
