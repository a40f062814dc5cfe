#pragma once
// What the desktop knows of the windows beyond the program's own.

namespace qtview {

// Whether the window manager has a window of another program active, the desktop's own background
// aside (a click beside the windows lands there). False where the desktop does not say: a platform
// other than X11, or no window manager that records the active window.
bool OtherProgramActive();

} // namespace qtview
