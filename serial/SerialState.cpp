#include "serial/SerialState.h"

const int32_t BAUD_RATES[BAUD_RATE_COUNT] = {1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};

std::atomic<uint8_t> portNumber{1};
std::atomic<uint8_t> speedIndex{0};

uint8_t rxRing[RX_RING_SIZE];
std::atomic<uint16_t> rxWrite{0};
uint16_t rxRead = 0;

uint8_t txBuffer[TX_BUFFER_SIZE];
std::atomic<const uint8_t*> txNext{txBuffer};
std::atomic<const uint8_t*> txEnd{txBuffer};

std::atomic<bool> rxThreadRun{false};
std::atomic<bool> rxLineLost{false};
MyThread_UART_Rx* rxThread = nullptr;

int32_t LineSpeed()
{
    const uint8_t index = speedIndex;
    return BAUD_RATES[index < BAUD_RATE_COUNT ? index : 0];
}
