#pragma once

namespace bl::app {

class GameSession;

// Runs the game in a window until it is closed. Returns the exit code.
int runWindow(GameSession& session);
// Steps the option's frames (one when none are given) at the fixed frame time, then draws the
// last one offscreen and writes it as the screenshot PNG. Needs no display. Returns 0 when the
// file was written.
int runScreenshot(GameSession& session);
// Lets scripted play take screenshots of the current frame: an offscreen context is made on the
// first one; the hook returns false when none can be made here.
void installScreenshotHook(GameSession& session);

}  // namespace bl::app
