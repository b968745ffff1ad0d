// The one way the plug-in waits for the next displayed frame: the main loop,
// every modal dialog, the capture tools and the teleport all pace themselves
// by it.
#pragma once

// Returns at the start of the next vertical blank; when the display cannot
// wait, sleeps one frame's time (33,333 us) instead.
void WaitVblank();
