#include "command/CommandState.h"

char sequenceChar = '1';
char lastSequenceChar = 0;
const uint8_t* lastFrameStart = nullptr;
int32_t lastFrameLength = 0;
int32_t frameExtraMs = 0;
int32_t retriesLeft = 0;
int32_t packetSize = 0;
int32_t packetsLeft = 0;
int32_t lastPacketSize = 0;
uint8_t awaitingHeader = 0;
uint8_t* writePosition = nullptr;
char photoModeDigit = 0;
wxTreeItemId currentTreeItem;
uint8_t answerBytes[RX_RING_SIZE + 1];
int answerLength = 0;
