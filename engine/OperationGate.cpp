/*
 * Lets a user's operation start at once or keeps it until the running request list has ended. The
 * functions taking a value store it in linkState, then pass an operation code to
 * StartWhenListEnds, which calls Start or leaves the code in the single slot waitingOperation. The
 * timer steps call StartWaitingOperation again and again, and it empties that slot when the line
 * is free.
 */
#include "engine/OperationGate.h"

#include "command/CardImport.h"
#include "link/EngineClock.h"
#include "link/ProceduryOgolne.h"
#include "link/SharedState.h"
#include "service/ServiceSteps.h"

// Service steps and command letters share the step list; the letters begin at 'C'.
static_assert(LAST_SERVICE_STEP < 'C', "service step codes must stay below the command letters");

namespace {

bool Connected()
{
    return linkState.connectionState != STATE_NOT_CONNECTED &&
           linkState.connectionState != STATE_SEARCHING;
}

void Start(uint8_t operation)
{
    ProceduryOgolne general;
    switch (operation) {
    case WAITING_ALIAS:
        general.ChangeAlias(linkState.waitingAlias);
        break;
    case WAITING_UART_SPEED:
        general.ChangeUartSpeed(linkState.waitingUartSpeed);
        break;
    case WAITING_CLOCK_SYNC:
        general.SyncRtcWithPc();
        break;
    case WAITING_CLOCK_SET:
        general.SetRtc(linkState.waitingClock);
        break;
    case WAITING_RESTORE:
        general.RestoreDefaults();
        break;
    case WAITING_PHOTO_SETTINGS:
        general.LoadPhotoSettings();
        break;
    default:
        break;
    }
}

}  // namespace

bool OperationMayStart() { return RequestListIdle() && !ImportRunning(); }

bool ListRunning()
{
    if (OperationMayStart())
        return false;
    // The cursor's code tells the list's kind: one below 'C' is a service step, so a higher one
    // counts as running only in STATE_COMMAND.
    if (*linkState.requestCursor <= LAST_SERVICE_STEP)
        return true;
    return linkState.connectionState == STATE_COMMAND;
}

void StartWhenListEnds(uint8_t operation)
{
    if (ListRunning()) {
        // The first request keeps the slot: an alias change made while a clock sync waits is not
        // started later.
        if (linkState.waitingOperation == WAITING_NONE)
            linkState.waitingOperation = operation;
        return;
    }
    Start(operation);
}

void ChangeAliasWhenListEnds(const wxString& text)
{
    // Stored before the call because Start reads the text from linkState, perhaps many timer steps
    // later.
    linkState.waitingAlias = text;
    StartWhenListEnds(WAITING_ALIAS);
}

void ChangeUartSpeedWhenListEnds(int selection)
{
    linkState.waitingUartSpeed = selection;
    StartWhenListEnds(WAITING_UART_SPEED);
}

void SetClockWhenListEnds(const std::tm& when)
{
    linkState.waitingClock = when;
    StartWhenListEnds(WAITING_CLOCK_SET);
}

void StartWaitingOperation()
{
    // An import goes on from list to list; what waits starts after it.
    ContinueImport();
    if (ImportRunning())
        return;
    const uint8_t operation = linkState.waitingOperation;
    if (operation == WAITING_NONE)
        return;
    // Dropped here, so a request does not start by itself after a later search finds a camera.
    if (!Connected()) {
        linkState.waitingOperation = WAITING_NONE;
        return;
    }
    if (ListRunning())
        return;
    // Forgotten before it starts: its question box runs timer steps that
    // come back here.
    linkState.waitingOperation = WAITING_NONE;
    Start(operation);
}

bool SearchStepWaits() { return engineTimers.searchTimer && engineTimers.searchTimer->IsRunning(); }
