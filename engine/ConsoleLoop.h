// The engine without a window: a console event loop of the toolkit's base
// library fires the engine's timers and delivers the receive thread's
// wake-ups and the search probe's results. A program without a display (a
// command line, a headless test) runs the engine this way; in the window the
// window's own loop does it.
#pragma once

#include <functional>

// Runs the loop until `done` returns true (checked before every turn) or
// `timeoutMs` has passed; false on the timeout. Needs the toolkit set up (a
// wxInitializer or a running application object) and may be called again
// from a view's answer (each call runs a loop of its own).
bool RunEngineUntil(const std::function<bool()>& done, int timeoutMs);
