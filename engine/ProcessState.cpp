/*
 * Restores the process-wide starting state by having each subsystem reset its own part, so a new
 * subsystem's state needs its call added here.
 */
#include "engine/ProcessState.h"

#include "command/CardImport.h"
#include "command/CommandState.h"
#include "link/SharedState.h"
#include "pictures/CardListing.h"
#include "pictures/PictureState.h"
#include "serial/SerialState.h"
#include "service/ServiceState.h"

void ResetProcessState()
{
    serialState.Reset();
    linkState.Reset();
    ResetSharedStrings();
    serviceState.Reset();
    ResetImport();
    commandState.Reset();
    pictureState.Reset();
    cardListing.Reset();
}
