/*
 * Defines the line's one shared state and its speed table, and turns the kept speed index into
 * bit/s.
 */
#include "serial/SerialState.h"

#include <cstring>

const int32_t BAUD_RATES[BAUD_RATE_COUNT] = {1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};

SerialState serialState;

void SerialState::Reset()
{
    portNumber = 1;
    speedIndex = 0;
    std::memset(rxRing, 0, sizeof rxRing);
    rxWrite = 0;
    rxRead = 0;
    std::memset(txBuffer, 0, sizeof txBuffer);
    txNext = txBuffer;
    txEnd = txBuffer;
    rxThreadRun = false;
    rxLineLost = false;
}

int32_t LineSpeed()
{
    const uint8_t index = serialState.speedIndex;
    // Index 8, a port not yet probed, falls back to 1200.
    return BAUD_RATES[index < BAUD_RATE_COUNT ? index : 0];
}
