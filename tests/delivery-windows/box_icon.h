// Tells which of the system's message-box icons a message box shows.
#pragma once

#include <windows.h>

// The icon a visible icon control shows on the screen: "information", "warning", "error" or
// "question" when its pixels equal that system icon drawn on the control's background,
// "unknown" when none does within the given seconds (the box may still be painting).
const char* identifyBoxIcon(HWND iconControl, int seconds);
