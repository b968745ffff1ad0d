/*
 * Steps an object record in console memory by one frame. MoveObject turns the axes, has
 * SquareUpAxes repair them, then applies gravity and the ground. Gravity is decoded from two
 * instruction words on each call, so patching them changes the fall.
 */
#include "motion.h"

#include <cstring>
#include <initializer_list>

#include "console/console.h"
#include "layout.h"
#include "memory_map.h"
#include "objects.h"
#include "state.h"
#include "vec.h"

namespace hostgame {

float GravityPerFrame() {
  uint32_t bits = (sim::Peek32(At(kGravityHighInstruction)) & 0xFFFF) << 16 |
                  (sim::Peek32(At(kGravityLowInstruction)) & 0xFFFF);
  float g;
  std::memcpy(&g, &bits, 4);
  return g;
}

float StepScale() { return sim::PeekFloat(At(kFrameStep)) / kNominalFrameStep; }

void SquareUpAxes(uint32_t record) {
  Vec3 forward = Normalised(ReadVec(record + kForward));
  Vec3 right = ReadVec(record + kRight);
  // Removes the part of right that lies along forward, so forward keeps its heading and right
  // takes the correction.
  right = Normalised(right - forward * Dot(right, forward));
  if (Length(forward) < 0.5f || Length(right) < 0.5f) return;  // degenerate: leave it to the next write
  WriteVec(record + kForward, forward);
  WriteVec(record + kRight, right);
  WriteVec(record + kUp, Cross(right, forward));
}

bool MoveObject(uint32_t record, float restHeight, float stepScale) {
  Vec3 turn = ReadVec(record + kTurnSpeed) * stepScale;
  if (Dot(turn, turn) > 0.0f) {
    for (uint32_t axis : {kRight, kForward}) {
      Vec3 a = ReadVec(record + axis);
      // Adding the cross product only approximates a rotation and lengthens the axis slightly,
      // hence the squaring up afterwards.
      WriteVec(record + axis, a + Cross(turn, a));
    }
    SquareUpAxes(record);
  }
  Vec3 velocity = ReadVec(record + kVelocity);
  velocity.z -= GravityPerFrame() * stepScale;
  Vec3 position = ReadVec(record + kPosition) + velocity * stepScale;
  float rest = kGroundHeight + restHeight;
  bool resting = position.z <= rest;
  if (resting) {
    position.z = rest;
    // Only downward speed is cancelled, so an upward push survives the contact.
    if (velocity.z < 0.0f) velocity.z = 0.0f;
  }
  WriteVec(record + kVelocity, velocity);
  WriteVec(record + kPosition, position);
  return resting;
}

}  // namespace hostgame
