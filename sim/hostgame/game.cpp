#include "game.h"

#include "cash.h"
#include "console/console.h"
#include "layout.h"
#include "memory_map.h"
#include "mission.h"
#include "motion.h"
#include "objects.h"
#include "pad.h"
#include "picture.h"
#include "player.h"
#include "routines.h"
#include "startup.h"
#include "state.h"
#include "vec.h"
#include "vehicles.h"
#include "world.h"

namespace hostgame {
namespace {

void ShowBuffer(uint32_t address) {
  if (sim::DisplayAddress() != address) sim::SetDisplayBuffer(address, kDisplayStride, kPixelFormat8888);
}

void Boot(int build, uint32_t seed) {
  Game = GameState{};
  Game.build = build;
  Game.seed = seed;
  Game.heap = PlanHeap(build, seed);
  LayOutMemory();
  ShowBuffer(kOtherDisplayBuffer);
}

// One frame of the game, run by the console on every vertical blank while
// the main thread is not suspended.
void GameFrame() {
  // Until start-up is done the frame ends here, so clock, vehicles and mission timer stand still.
  if (!StepStartUp()) {
    DrawLoadingScreen();
    return;
  }
  UpdateFrameStep();
  RunClock();
  ApplyCheatSequence();
  PadInput in = ReadGamePad();
  float step = StepScale();
  VehiclesFrame(in, step);
  PlayerFrame(in, step);
  CashFrame();
  MissionFrame();
  UpdateDistrict();
  // A cut scene changes only the buffer and the picture; the steps above have already run.
  if (Game.cutScene) {
    ShowBuffer(kOtherDisplayBuffer);
    DrawCutScene();
  } else {
    ShowBuffer(kGameDisplayBuffer);
    DrawGamePicture();
  }
}

}  // namespace

bool StartGame(int build, uint32_t seed) {
  if (build != 1 && build != 2) return false;
  Boot(build, seed);
  RegisterGetters();
  sim::SetGameFrame(GameFrame);
  return true;
}

bool EnterNearestVehicle() {
  if (!PlayerExists() || PlayerVehicleSlot() >= 0) return false;
  return EnterVehicle(NearestVehicle(ReadVec(PlayerRecord() + kPosition), 1.0e9f));
}

bool LeaveCurrentVehicle() { return PlayerExists() && LeaveVehicle(); }

bool FlipVehicle() {
  if (!PlayerExists()) return false;
  int slot = PlayerVehicleSlot();
  if (slot < 0) slot = NearestVehicle(ReadVec(PlayerRecord() + kPosition), 1.0e9f);
  return FlipVehicleInSlot(slot);
}

void StartCutScene() { Game.cutScene = true; }
void EndCutScene() { Game.cutScene = false; }

void ResetGame() {
  EndGameThreads();
  // Both arguments are passed by value, so they survive Boot overwriting Game. GameFrame stays
  // installed from StartGame.
  Boot(Game.build, Game.seed);
}

void PayOut(int32_t amount) { PayPlayer(amount); }

void PlaceMarker(float x, float y) {
  // Written without At, because the marker words have the same address in both builds.
  sim::PokeFloat(kMarkerX, x);
  sim::PokeFloat(kMarkerY, y);
}

uint32_t PlayerAddress() { return sim::Peek32(At(kPlayerPointerSlot)); }
uint32_t PlayerVehicleAddress() { return sim::Peek32(At(kPlayerVehicleSlot)); }
uint32_t MissionAddress() { return sim::Peek32(At(kMissionSlot)); }
uint32_t GarageAddress() { return sim::Peek32(At(kGarageSlot)); }
uint32_t VehicleAddress(int slot) { return slot >= 0 && slot < kVehicleSlots ? VehicleRecord(slot) : 0; }
uint32_t GameGlobalPointerValue() { return GlobalPointerOfBuild(); }
uint32_t BuildAddress(uint32_t build1Address) { return At(build1Address); }

}  // namespace hostgame
