// The whole process-wide state of the program at once.
#pragma once

// Puts every subsystem's variables back to the values the process starts
// with (the connection not connected, no list running, the picture buffer
// released, the card listing empty). Only while no receive thread runs; the
// engine's timers are its own and are left as they are.
void ResetProcessState();
