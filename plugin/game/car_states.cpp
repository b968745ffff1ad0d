/*
 * Table rows must keep their order: kIndestructible is index 0, kAlwaysOnFire index 4.
 */
#include "game/car_states.h"

const CarState CarStates[kCarStateCount] = {
    {"Indestructible", 1.0e14f},  // the float 100000000376832.0
    {"Always Steaming", 420.0f},
    {"Always Smoking", 350.0f},
    {"Always Really Smoking", 300.0f},
    {"Always On Fire", 240.0f},
};
