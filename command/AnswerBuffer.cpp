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
    serialState.rxRead = 0;
    serialState.rxWrite = 0;
    serialState.rxRing[0] = 0;
}

}  // namespace

void ResetRingPaused() { ResetRing(); }

int CollectRingBytes(bool mayFillRing)
{
    if (serialState.rxWrite == serialState.rxRead && !mayFillRing)
        return 0;
    PauseReceiver();
    int n = int(serialState.rxWrite) - int(serialState.rxRead);
    if (n == 0 && serialState.rxRead == 0 && serialState.rxRing[0] != 0)
        n = RX_RING_SIZE;
    if (n > 0 && commandState.answerLength + n <= RX_RING_SIZE) {
        std::memcpy(commandState.answerBytes + commandState.answerLength,
                    serialState.rxRing + serialState.rxRead, size_t(n));
        commandState.answerLength += n;
    } else if (n != 0) {
        commandState.answerLength = 0;  // wrapped: the oldest bytes are lost
    }
    ResetRing();
    ResumeReceiver();
    commandState.answerBytes[commandState.answerLength] = 0;
    return n > 0 ? n : 0;
}

void DropAnswer()
{
    commandState.answerLength = 0;
    commandState.answerBytes[0] = 0;
    PauseReceiver();
    ResetRing();
    ResumeReceiver();
}

int AnswerWatchPosition() { return commandState.answerLength + int(serialState.rxWrite); }
