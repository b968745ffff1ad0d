// Cheat texts of the kinds players write, shared by the benchmarks that run
// user cheats: the interpreter's alone and the whole frame pass.
#pragma once

// A dozen cheats that read and write the player's and the vehicle's fields,
// poke bytes, place an object and do some maths.
constexpr char kFunctionCheats[] =
    "#cheat Infinite health and armour\r\nsetfloat(pplayer + 0x4E4, 100.0, 100.0);\r\n"
    "#cheat Never wanted\r\nsetint(pplayer + 0x910, 0); setint(0x08E93648, 0);\r\n"
    "#cheat Car never burns\r\nif (getfloat(pcar + 0x27C) < 300.0) setfloat(pcar + 0x27C, 1000.0);\r\n"
    "#cheat Jump on X\r\nif (buttons & CTRL_CROSS) setfloat(pobj + 0x148, getfloat(pobj + 0x148) + 0.2);\r\n"
    "#cheat Clock stopped\r\nsetchar(0x08BB3B40, 12, 0);\r\n"
    "#cheat Heavy car\r\nsetfloat(pcar + 0xD0, 5000.0, 5000.0);\r\n"
    "#cheat Patch\r\nsethex(0x09000000, \"24 02 00 00\");\r\n"
    "#cheat Speed meter\r\nvx = getfloat(pobj + 0x140); vy = getfloat(pobj + 0x144);\r\n"
    "speed = sqrt(vx * vx + vy * vy);\r\n"
    "#cheat Circle a ramp\r\nstatic a; a = (a + 2) % 360;\r\n"
    "moveto(-780 + 5 * cos(a), -1180 + 5 * sin(a), 10); object(7338, 0, 0, a);\r\n"
    "#cheat Random weather\r\nstatic t; if (++t > 600) { t = 0; w = rand() % 8; }\r\n"
    "#cheat Clamp armour\r\nsetfloat(pplayer + 0x4E8, min(getfloat(pplayer + 0x4E8), 50.0));\r\n"
    "#cheat Name copy\r\nn = strlen(0x09000100); memcpy(0x09000200, 0x09000100, n + 1);\r\n";
constexpr int kFunctionCheatCount = 12;

// Eight cheats that only compute: counters, toggles, timers, loops. Behind
// the dozen above they make a file of twenty.
constexpr char kComputingCheats[] =
    "#cheat Frame counter\r\nstatic n; n++;\r\n"
    "#cheat Toggle with SELECT\r\nstatic on; if (pressed == CTRL_SELECT) on = !on;\r\n"
    "#cheat Health refill\r\nstatic h; h = h + 2.5; if (h > 100.0) h = 100.0;\r\n"
    "#cheat Once a second\r\nstatic t; t = (t + 1) % 60; tick = t == 0;\r\n"
    "#cheat Sum of squares\r\nsum = 0; for (i = 0; i < 8; i++) sum += i * i;\r\n"
    "#cheat Spin\r\nstatic a; a += 5; if (a >= 360) a -= 360; rad = a * PI / 180.0;\r\n"
    "#cheat Flags\r\nflags = 0; flags |= 1 << 3; flags &= ~2; flags ^= 0x10;\r\n"
    "#cheat Vehicle only\r\ncar = pcar; if (car) { velocity = car + 0x140; } else velocity = 0;\r\n";
constexpr int kComputingCheatCount = 8;
