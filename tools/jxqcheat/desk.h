// The simulated console on the desk: the stand-in game with the plug-in's
// user cheat code driven directly, frame by frame, the way the worker thread
// drives it. One desk exists per process.
#pragma once

#include <cstdint>
#include <string>

namespace jxqcheat {

struct DeskPlan {
  std::string cheatFile;  // the file to load, copied onto the desk's memory stick
  int build = 1;          // the stand-in game's build, 1 or 2
};

// Boots the console and the game, waits until the game's player exists, and
// loads the cheat file with the plug-in's loader as the current file.
// False with `error` set when the file cannot be read or the game does not
// come up.
bool OpenDesk(const DeskPlan& plan, std::string* error);
void CloseDesk();

// The file's bytes as read from the computer, before any run cleaned them.
const std::string& OriginalText();
// The file's name without its folders, as the commands' messages name it.
std::string CheatFileName();

// One game frame, then the start of the plug-in's frame pass: the game's
// objects found afresh, the object list and placement offset reset.
// No frame pass is begun once the game's player object is gone: the
// plug-in would wait for it for ever.
void DeskFrame();
// What has gone wrong for good after a cheat ran: the console faulted (it
// would crash), or the game lost its player object (the plug-in then waits
// for it for ever). Empty while neither has happened.
std::string ConsoleTrouble();
// Puts the player into the nearest vehicle; false if there is none.
bool EnterVehicle();

// The cheats of the loaded file.
int CheatCount();
std::string CheatName(int n);
// What loading put in the plug-in's message line ("Out of memory for user
// cheats"), or nothing.
std::string LoadMessage();

}  // namespace jxqcheat
