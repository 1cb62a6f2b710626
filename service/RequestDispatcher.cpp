// The service-mode dispatcher: runs the steps of the request list, queues AT
// commands, takes answer lines out of the receive ring and handles a missing
// answer.
//
// Message boxes run their own event loop, and the 10 ms poll keeps firing in
// it. So that the steps keep their order, a poll that finds a step (or the
// no-answer question) still running leaves the answer in the ring for a later
// tick, and a list that is replaced while one of its steps runs (the clock
// refresh started from inside a box) is not advanced by the returning step.
#include <algorithm>
#include <cstring>
#include <vector>

#include "link/ProceduryOgolne.h"
#include "link/SharedState.h"
#include "link/TrafficTrace.h"
#include "link/Translation.h"
#include "serial/ObslugaUART.h"
#include "serial/ReceiveThread.h"
#include "service/RegisterParsers.h"
#include "service/ServiceState.h"
#include "service/ServiceSteps.h"
#include "service/TrybSerwisowy.h"

namespace {

constexpr int STILL_ARRIVING_MS = 1000;
constexpr int ANSWER_MARGIN_MS = 1000;

unsigned listGeneration = 0;  // changes whenever the cursor is put on another list
int stepsRunning = 0;         // steps (or the no-answer question) currently on the stack

// Counts a running step for as long as the object lives.
class RunningStep {
public:
    RunningStep() { ++stepsRunning; }
    ~RunningStep() { --stepsRunning; }
    RunningStep(const RunningStep&) = delete;
    RunningStep& operator=(const RunningStep&) = delete;
};

// Moves the first CR-terminated line of the ring into answerLine and empties
// the ring. Call with the receiver paused. False when no line is complete.
bool TakeAnswerLine()
{
    const int write = serialState.rxWrite;
    const int count = write - serialState.rxRead;
    if (count < 1) {  // the writer wrapped: drop everything
        serialState.rxRead = 0;
        serialState.rxWrite = 0;
        return false;
    }
    const uint8_t* start = serialState.rxRing + serialState.rxRead;
    const void* end = std::memchr(start, serviceState.responseTerminator, count);
    if (!end)
        return false;
    const size_t length = static_cast<const uint8_t*>(end) - start;
    std::memcpy(serviceState.answerLine, start, length);
    serviceState.answerLine[length] = '\0';
    serialState.rxRead = 0;
    serialState.rxWrite = 0;
    std::memset(serialState.rxRing, 0, RX_RING_SIZE);
    return true;
}

// Steps a refused list still runs on its way out: leaving the settings
// interpreter and showing what was read (not the reports of success).
bool KeptAfterRefusal(uint8_t code)
{
    switch (code) {
    case LEAVE_SERVICE:
    case AWAIT_LEFT:
    case SHOW_DEVICE_INFORMATION:
    case SHOW_CLOCK:
    case SHOW_PHOTO_FLAG_LABELS:
    case SHOW_PHOTO_SETTINGS:
        return true;
    default:
        return false;
    }
}

// The camera refused the command of the step under the cursor (its error has
// been shown). The rest of the list becomes its way out: the steps it keeps,
// "ATO" with its "OK" when the list had none (the speed change), and the step
// that puts back what the operation changed. The cursor ends on the first of
// them.
void EndRefusedList()
{
    serviceState.refusedStep = *linkState.requestCursor;
    std::vector<uint8_t> rest;
    bool leaves = false;
    for (const uint8_t* step = linkState.requestCursor + 1; *step <= LAST_SERVICE_STEP; ++step) {
        if (KeptAfterRefusal(*step))
            rest.push_back(*step);
        leaves = leaves || *step == LEAVE_SERVICE;
    }
    if (!leaves)
        rest.insert(rest.begin(), {LEAVE_SERVICE, AWAIT_LEFT});
    rest.push_back(FINISH_REFUSED_LIST);
    rest.push_back(STEP_END);
    std::copy(rest.begin(), rest.end(), linkState.requestList);
    linkState.requestCursor = linkState.requestList;
    ++listGeneration;
}

}  // namespace

void TrybSerwisowy::StartRequestList(std::initializer_list<uint8_t> codes)
{
    int i = 0;
    for (uint8_t code : codes) {
        if (i == REQUEST_LIST_SIZE - 1)
            break;
        linkState.requestList[i++] = code;
    }
    linkState.requestList[i] = STEP_END;
    linkState.requestCursor = linkState.requestList;
    ++listGeneration;
    AdvanceRequestList("");
}

void TrybSerwisowy::AdvanceRequestList(const char* answer)
{
    unsigned generation = listGeneration;
    for (;;) {
        const uint8_t code = *linkState.requestCursor;
        if (code > LAST_SERVICE_STEP)
            return;
        const uint8_t* cursorBefore = linkState.requestCursor;
        StepOutcome outcome;
        {
            RunningStep running;
            outcome = RunServiceStep(code, answer);
        }
        // A new list started while the step ran (from a box's event loop) is
        // left to its own dispatcher run.
        if (listGeneration != generation)
            return;
        if (code != AWAIT_RECOVERY_OK && linkState.requestCursor != cursorBefore)
            return;
        if (outcome == StepOutcome::NotRecognised)
            return;
        if (outcome == StepOutcome::Refused) {
            EndRefusedList();
            generation = listGeneration;
            continue;
        }
        ++linkState.requestCursor;
        if (outcome == StepOutcome::Sent)
            return;
    }
}

void TrybSerwisowy::SendAtCommand(const char* text, int length)
{
    if (length < 0)
        length = 0;
    if (length > TX_BUFFER_SIZE)
        length = TX_BUFFER_SIZE;
    std::memcpy(serialState.txBuffer, text, length);
    TraceLineBytes("->", serialState.txBuffer, length);
    PauseReceiver();
    serviceState.responseTerminator = '\r';
    QueueTransmit(serialState.txBuffer, length);
    ResumeReceiverToSend();
    const int deadline = ObslugaUART().TransferTimeMs(LineSpeed(), length) + ANSWER_MARGIN_MS;
    linkState.replyWatchPosition = serialState.rxWrite;
    ProceduryOgolne general;
    general.StopReplyTimer();
    general.StartReplyTimer(deadline);
}

void TrybSerwisowy::PollServiceAnswer()
{
    // The answer waits in the ring until the step that is running has returned.
    if (stepsRunning > 0)
        return;
    if (serialState.rxWrite == serialState.rxRead)
        return;
    PauseReceiver();
    const bool taken = TakeAnswerLine();
    ResumeReceiver();
    if (!taken)
        return;
    TraceLineBytes("<-", serviceState.answerLine,
                   static_cast<int>(std::strlen(serviceState.answerLine)));
    ProceduryOgolne general;
    general.StopReplyTimer();
    const unsigned generation = listGeneration;
    const uint8_t* waitingAt = linkState.requestCursor;
    AdvanceRequestList(serviceState.answerLine);
    // A line the waiting step did not take (noise, an error answer) leaves
    // the list at that step: its deadline goes on, so that the no-answer
    // handling decides instead of the list waiting for good.
    if (listGeneration == generation && linkState.requestCursor == waitingAt &&
        *linkState.requestCursor <= LAST_SERVICE_STEP) {
        linkState.replyWatchPosition = serialState.rxWrite;
        general.StartReplyTimer(STILL_ARRIVING_MS);
    }
}

void TrybSerwisowy::HandleServiceTimeout()
{
    ProceduryOgolne general;
    // Nothing is waiting for an answer (a list that has ended): nothing to ask.
    if (*linkState.requestCursor > LAST_SERVICE_STEP)
        return;
    // A step is showing a box: ask once it has returned.
    if (stepsRunning > 0) {
        general.StartReplyTimer(STILL_ARRIVING_MS);
        return;
    }
    const int write = serialState.rxWrite;
    if (write != linkState.replyWatchPosition) {
        linkState.replyWatchPosition = write;
        general.StartReplyTimer(STILL_ARRIVING_MS);
        return;
    }
    const unsigned generation = listGeneration;
    int answer;
    {
        RunningStep question;
        answer = general.ShowMessage(MSG_NO_RESPONSE_RETRY, wxEmptyString);
    }
    if (listGeneration != generation)
        return;  // another operation took over while the question was open
    ++listGeneration;
    if (answer == ANSWER_NO) {
        linkState.requestList[0] = STEP_END;
        linkState.requestCursor = linkState.requestList;
        linkState.connectionState = STATE_IDLE;
        return;
    }
    if (linkState.requestCursor != &linkState.recoveryList[1]) {
        linkState.savedRequestCursor = linkState.requestCursor;
        linkState.recoveryList[0] = ESCAPE;
        linkState.recoveryList[1] = AWAIT_RECOVERY_OK;
    }
    linkState.requestCursor = &linkState.recoveryList[0];
    AdvanceRequestList("");
    general.StartReplyTimer(STILL_ARRIVING_MS);
}

bool TrybSerwisowy::CheckErrorAnswer(const char* answer, bool report)
{
    const std::string line = answer ? answer : "";
    if (!IsErrorAnswer(line))
        return false;
    if (report) {
        // The code is the camera's; the text is the program's own, shown in
        // the user's language.
        const int code = ErrorAnswerCode(line);
        ProceduryOgolne().ShowMessage(MSG_DEVICE_ERROR,
                                      FromDeviceText(ErrorReportHead(code)) + T(ErrorCodeText(code)));
    }
    return true;
}
