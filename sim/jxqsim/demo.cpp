#include "demo.h"

namespace jxqsim {

// The game comes up and the plug-in attaches to it with its menu open; the menu is closed so that
// CROSS drives instead of toggling rows; the player walks to the car parked on the street, gets in,
// drives north and steps out, and the menu is opened again.
const char kDemoScenario[] = R"(# jxqsim's demo
wait 120
# the plug-in has found the game and shows its menu
expect screen 0 "Frobnicator v2.3"
snapshot demo-1-menu-open.png
press L1+UP
hold RIGHT 45
snapshot demo-2-by-the-car.png
press TRIANGLE
hold CROSS 90
snapshot demo-3-driving.png
hold SQUARE 60
press TRIANGLE
wait 10
press L1+UP
wait 2
expect screen 0 "Frobnicator v2.3"
snapshot demo-4-out-again.png
)";

}  // namespace jxqsim
