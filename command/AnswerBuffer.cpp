#include "command/AnswerBuffer.h"

#include <cstring>

#include "command/CommandState.h"
#include "serial/ReceiveThread.h"
#include "serial/SerialState.h"

namespace {

// Call while the receiver is paused. The first ring byte is cleared with the
// positions: every answer starts with '$', so a non-zero first byte under
// equal positions tells a ring filled exactly to its end from an empty one.
void ResetRing()
{
    rxRead = 0;
    rxWrite = 0;
    rxRing[0] = 0;
}

}  // namespace

void ResetRingPaused() { ResetRing(); }

int CollectRingBytes(bool mayFillRing)
{
    if (rxWrite == rxRead && !mayFillRing)
        return 0;
    PauseReceiver();
    int n = int(rxWrite) - int(rxRead);
    if (n == 0 && rxRead == 0 && rxRing[0] != 0)
        n = RX_RING_SIZE;
    if (n > 0 && answerLength + n <= RX_RING_SIZE) {
        std::memcpy(answerBytes + answerLength, rxRing + rxRead, size_t(n));
        answerLength += n;
    } else if (n != 0) {
        answerLength = 0;  // wrapped: the oldest bytes are lost
    }
    ResetRing();
    ResumeReceiver();
    answerBytes[answerLength] = 0;
    return n > 0 ? n : 0;
}

void DropAnswer()
{
    answerLength = 0;
    answerBytes[0] = 0;
    PauseReceiver();
    ResetRing();
    ResumeReceiver();
}

int AnswerWatchPosition() { return answerLength + int(rxWrite); }
