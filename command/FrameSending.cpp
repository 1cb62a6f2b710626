// Command frames on the line: numbering, the reply deadline with its
// retransmissions, and the three answer forms every command can receive
// (acknowledgement, busy, error).
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "command/AnswerBuffer.h"
#include "command/CardImport.h"
#include "command/CardText.h"
#include "command/CommandState.h"
#include "command/TransferCancel.h"
#include "command/TransferNote.h"
#include "command/TransferProgress.h"
#include "command/TrybPolecen.h"
#include "link/MessageCatalogue.h"
#include "link/ProceduryOgolne.h"
#include "link/SharedState.h"
#include "link/TrafficTrace.h"
#include "link/Translation.h"
#include "serial/ObslugaUART.h"
#include "serial/ReceiveThread.h"
#include "serial/SerialState.h"

namespace {

constexpr int DEADLINE_BASE_MS = 1000;    // every frame waits this long plus its line time
constexpr int ACTIVITY_EXTENSION_MS = 1000;
constexpr int32_t RETRIES_AFTER_ANSWER = 3;

}  // namespace

void TrybPolecen::SendFrame(char letter, const char* payload, int32_t payloadLength, int32_t extraMs)
{
    std::string body;
    if (payload && payloadLength > 0)
        body.assign(payload, strnlen(payload, size_t(payloadLength)));
    const std::string frame = BuildFrame(commandState.sequenceChar, letter, body);
    const size_t length = std::min(frame.size(), size_t(TX_BUFFER_SIZE - 1));
    std::memcpy(serialState.txBuffer, frame.data(), length);
    serialState.txBuffer[length] = 0;

    commandState.lastSequenceChar = commandState.sequenceChar;
    commandState.sequenceChar = NextSequenceChar(commandState.sequenceChar);
    linkState.connectionState = STATE_COMMAND;
    TransmitBuffer(serialState.txBuffer, int32_t(length), extraMs);
}

void TrybPolecen::TransmitBuffer(const uint8_t* bytes, int32_t length, int32_t extraMs)
{
    PauseReceiver();
    commandState.lastFrameStart = bytes;
    commandState.lastFrameLength = length;
    QueueTransmit(bytes, length);
    ResetRingPaused();
    commandState.answerLength = 0;
    ResumeReceiverToSend();
    TraceLineBytes("->", bytes, length);

    linkState.replyWatchPosition = AnswerWatchPosition();
    const int64_t deadline =
        int64_t(ObslugaUART().TransferTimeMs(LineSpeed(), length)) + DEADLINE_BASE_MS + extraMs;
    ProceduryOgolne().StartReplyTimer(
        int(std::min<int64_t>(deadline, std::numeric_limits<int>::max())));
}

void TrybPolecen::SendServiceText(const char* text)
{
    const size_t length = std::min(std::strlen(text), size_t(TX_BUFFER_SIZE - 1));
    std::memcpy(serialState.txBuffer, text, length);
    serialState.txBuffer[length] = 0;
    commandState.frameExtraMs = 0;
    commandState.retriesLeft = 0;
    linkState.connectionState = STATE_COMMAND;
    TransmitBuffer(serialState.txBuffer, int32_t(length), 0);
}

void TrybPolecen::ResendLastFrame()
{
    if (!commandState.lastFrameStart || commandState.lastFrameLength <= 0)
        return;
    TransmitBuffer(commandState.lastFrameStart, commandState.lastFrameLength,
                   commandState.frameExtraMs);
}

void TrybPolecen::OnReplyDeadline()
{
    ProceduryOgolne general;
    // Bytes still arriving (a long packet, a slow listing) keep the exchange alive.
    const int position = AnswerWatchPosition();
    if (position != linkState.replyWatchPosition) {
        linkState.replyWatchPosition = position;
        general.StartReplyTimer(ACTIVITY_EXTENSION_MS);
        return;
    }
    // A stop that no answer gave a chance to take effect (the camera is
    // silent, or sends nothing that can be used) takes effect here.
    if (commandState.cancelRequested) {
        StopAtDeadline();
        return;
    }
    if (commandState.retriesLeft > 0) {
        ResendLastFrame();
        --commandState.retriesLeft;
        return;
    }
    if (general.ShowMessage(MSG_NO_RESPONSE_RETRY, wxEmptyString) != ANSWER_YES) {
        linkState.connectionState = STATE_IDLE;
        DropAnswer();
        linkState.followUpAction = FOLLOW_UP_NONE;
        if (TransferPending())
            ShowTransferInterrupted();
        return;
    }
    ResendLastFrame();
    commandState.retriesLeft = RETRIES_AFTER_ANSWER;
}

void TrybPolecen::StopAtDeadline()
{
    // The closing frame itself goes unanswered: the list ends without it.
    if (*linkState.requestCursor == 'x') {
        EndCommandList();
        return;
    }
    StopAtClosingFrame();
    if (RunSteps(" ", 1))  // sends the closing frame, if the list has one
        EndCommandList();
}

void TrybPolecen::EndCommandList()
{
    if (!RequestListIdle()) {
        linkState.requestCursor = linkState.requestList;
        *linkState.requestCursor = STEP_END;
    }
    commandState.cancelRequested = false;
    ForgetBufferBeforeTransfer();
    DropAnswer();
    ProceduryOgolne().StopReplyTimer();
    linkState.connectionState = STATE_IDLE;
}

int TrybPolecen::HandleBusyAnswer(const char* text)
{
    int delay = 0;
    const int result = ParseBusyDelay(text, delay);
    if (result != 0)
        return result;
    delay = std::min(delay, std::numeric_limits<int>::max() - DEADLINE_BASE_MS);

    ProceduryOgolne general;
    general.StopReplyTimer();
    general.StartReplyTimer(delay + DEADLINE_BASE_MS);
    linkState.followUpAction = FOLLOW_UP_RESEND;
    general.StartFollowUpTimer(delay, true);

    // The resent frame carries a new sequence character, so that a late
    // acknowledgement of the old one is not taken for the answer to it.
    const uintptr_t start = reinterpret_cast<uintptr_t>(commandState.lastFrameStart);
    const uintptr_t buffer = reinterpret_cast<uintptr_t>(serialState.txBuffer);
    if (start < buffer || start >= buffer + TX_BUFFER_SIZE)
        return ANSWER_BUSY;
    const size_t offset = size_t(start - buffer);
    const size_t end = std::min(offset + size_t(std::max(commandState.lastFrameLength, 0)),
                                size_t(TX_BUFFER_SIZE));
    for (size_t i = offset; i + 1 < end; ++i) {
        if (serialState.txBuffer[i] != '$')
            continue;
        serialState.txBuffer[i + 1] = uint8_t(commandState.sequenceChar);
        commandState.lastSequenceChar = commandState.sequenceChar;
        commandState.sequenceChar = NextSequenceChar(commandState.sequenceChar);
        commandState.retriesLeft = RETRIES_AFTER_ANSWER;
        break;
    }
    return ANSWER_BUSY;
}

int TrybPolecen::ReadErrorCode(const char* text) { return ReadErrorCodeIn(text); }

int TrybPolecen::AbortOnErrorAnswer(const char* text)
{
    const int code = ReadErrorCode(text);
    if (code < 0)
        return code;  // ANSWER_OTHER or ANSWER_INCOMPLETE
    ReportDeviceError(text);  // stops the deadline and makes the link idle
    return ANSWER_ABORT;
}

bool TrybPolecen::CheckAcknowledge(const char* text)
{
    if (!text || text[0] != '$')
        return false;
    if (text[1] == 'E') {
        ReportDeviceError(text);
        return false;
    }
    if (text[1] == 'A' && text[2] == commandState.lastSequenceChar) {
        commandState.retriesLeft = RETRIES_AFTER_ANSWER;
        return true;
    }
    return false;
}

void TrybPolecen::ReportDeviceError(const char* text)
{
    ProceduryOgolne general;
    general.StopReplyTimer();
    const std::string message = DeviceErrorText(text);
    const int code = ReadErrorCode(text);
    linkState.connectionState = STATE_IDLE;
    DropAnswer();
    // The view hears it before the question: the file will not come.
    if (TransferPending())
        ShowTransferInterrupted();
    // A code the table knows is said in words, with its number; whatever the
    // camera sent after the code's line follows.
    const bool known = code >= 1 && code < ERROR_TEXT_COUNT;
    const size_t lineEnd = message.find('\r');
    const std::string after = lineEnd == std::string::npos ? std::string() : message.substr(lineEnd + 1);
    // An import records it for its summary and goes on with the next file.
    if (ImportRunning()) {
        ImportCameraError(known ? CameraErrorLine(code) + (after.empty() ? wxString() : " " + ShownCardText(after))
                                : ShownCardText(message));
    } else {
        general.ShowMessage(MSG_DEVICE_ERROR,
                            known ? CameraErrorText(code) +
                                        (after.empty() ? wxString() : "\n" + ShownCardText(after))
                                  : ShownCardText(message));
    }
}

void TrybPolecen::StartSteps(const char* steps)
{
    // A camera left in its settings interpreter answers frames with "ERROR":
    // the list takes it out first.
    const std::string list = (linkState.interpreterOpen ? LEAVE_INTERPRETER_STEPS : "") + std::string(steps);
    const size_t length = std::min(list.size(), size_t(REQUEST_LIST_SIZE - 1));
    std::memcpy(linkState.requestList, list.data(), length);
    linkState.requestList[length] = STEP_END;
    linkState.requestCursor = linkState.requestList;
    commandState.cancelRequested = false;
    ClearTransferProgress();
    RunSteps(" ", 1);
}
