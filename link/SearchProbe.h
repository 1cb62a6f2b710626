// The blocking part of one step of the device search: open the port at the
// speed under test, send "+++", wait for the answer until its deadline, close
// the port. It runs on a worker thread, so that the window keeps drawing and
// the search can be stopped while the probe waits; the search continues from
// the result on the GUI thread.
#pragma once

#include <cstdint>

#include "serial/PortFailure.h"

struct ProbeResult {
    bool opened = false;  // the port opened at the speed under test
    bool found = false;   // the answer began with "OK"
    PortFailure failure;  // why it did not open
};

// Called on the GUI thread with the result of a probe that was not abandoned.
using ProbeDone = void (*)(const ProbeResult& result);

// Probes `port` at `speed` bit/s on a worker and calls `done` with the result.
// At most one probe runs; the caller starts the next only after `done`.
void StartSearchProbe(uint8_t port, int32_t speed, ProbeDone done);
// True from StartSearchProbe until `done` has been called or the probe was abandoned.
bool SearchProbeRunning();
// Ends a running probe early: its waits end, it closes the port, and its
// result is dropped. Returns once the worker has ended (within about
// CComm::ABANDON_CHECK_MS plus the time to close the port).
void AbandonSearchProbe();
