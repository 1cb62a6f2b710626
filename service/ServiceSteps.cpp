// The step table of the service-mode lists: one row per step code, in code
// order. A new register is a send row and an answer row here.
#include <ctime>
#include <iterator>
#include <string>

#include "link/DeviceText.h"
#include "link/ProceduryOgolne.h"
#include "link/SharedState.h"
#include "service/AnswerSteps.h"
#include "service/RegisterParsers.h"
#include "service/ServiceState.h"
#include "service/ServiceSteps.h"
#include "service/TrybSerwisowy.h"

using Z = ZmienneStatyczne;

namespace {

std::tm LocalNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r fills this local copy instead of the static buffer that localtime shares between
    // callers.
    localtime_r(&now, &local);
    return local;
}

// Commands built from the shared state at the moment the step runs.
std::string AliasWrite() { return AliasWriteCommand(std::string(Z::aliasText.utf8_str())); }
// The new speed must be in deviceUartSpeed before the list starts; the old one is kept in
// valuesBeforeWrite.
std::string UartSpeedWrite() { return UartSpeedWriteCommand(linkState.deviceUartSpeed); }
// Called while the command is being built and not when the list starts, so waiting for earlier
// answers does not make the computer's time stale.
std::tm ClockToWrite() { return serviceState.clockGiven ? serviceState.clockToWrite : LocalNow(); }
std::string ClockTimeWrite() { return ClockTimeCommand(ClockToWrite()); }
std::string ClockDateWrite() { return ClockDateCommand(ClockToWrite()); }
// Register and field belong together: 400 with s400Value, 401 with s401Value, 402 with s402Value.
// The slider's level has to be in the field before the step runs.
std::string BrightnessWrite() { return LevelWriteCommand(400, serviceState.s400Value); }
std::string ContrastWrite() { return LevelWriteCommand(401, serviceState.s401Value); }
std::string ColourWrite() { return LevelWriteCommand(402, serviceState.s402Value); }
std::string FlagsWrite()
{
    // Just the flags tagged in s404Description are sent, so the description must have been read
    // before a flag write; with an empty one the command names no flag.
    return FlagWriteCommand(std::string(Z::s404Description.utf8_str()), serviceState.s404Flags);
}

// What some sends do once their command is queued.
// The camera may enter its settings interpreter with the escape even when
// the "OK" gets lost; only an answered "ATO" says it has left.
void TakeAsIdleUntilAnswered()
{
    // The recovery list of HandleServiceTimeout uses the same ESCAPE row, so a retry after a
    // missing answer passes through here as well.
    linkState.connectionState = STATE_IDLE;
    linkState.interpreterOpen = true;
}
// Has to run after the send, because SendAtCommand ends by starting the reply timer.
// PollServiceAnswer can still start one when a line arrives that the waiting step does not take.
void NoDeadline() { ProceduryOgolne().StopReplyTimer(); }  // clock reads are never asked about
// ReadBracketList clears its entries for the speed list alone, so without this a second read would
// show the photo modes twice.
void ForgetPhotoModes() { Z::photoModeNames.Clear(); }      // the answer appends to them

// The rows are filled by position, here and in the helpers below, so a member added to or moved in
// ServiceStepInfo means changing all of these initialisers.
constexpr ServiceStepInfo Send(ServiceStep code, const char* command, void (*afterSend)() = nullptr)
{
    return {code, StepKind::Send, command, nullptr, nullptr, afterSend, nullptr, nullptr};
}

// A send row that first runs `beforeSend`.
constexpr ServiceStepInfo BeforeSending(void (*beforeSend)(), ServiceStepInfo step)
{
    // step is a copy, so changing it leaves the wrapped row alone and still works at compile time.
    step.beforeSend = beforeSend;
    return step;
}

// Keeps the function and not its text, so a command that is sent again is built from the values of
// that moment.
constexpr ServiceStepInfo Build(ServiceStep code, std::string (*build)())
{
    return {code, StepKind::Send, nullptr, build, nullptr, nullptr, nullptr, nullptr};
}

// The function's outcome steers the dispatcher: NotRecognised leaves the cursor on this step,
// Refused turns the rest of the list into its way out.
constexpr ServiceStepInfo Answer(ServiceStep code, StepOutcome (*answer)(const std::string&))
{
    return {code, StepKind::Answer, nullptr, nullptr, nullptr, nullptr, answer, nullptr};
}

// An action waits for no answer; it reports Done and the list goes straight on to its next step.
constexpr ServiceStepInfo Action(ServiceStep code, void (ProceduryOgolne::*action)())
{
    return {code, StepKind::Action, nullptr, nullptr, nullptr, nullptr, nullptr, action};
}

using P = ProceduryOgolne;

// The position of a row says nothing about when it runs; that order comes from
// linkState.requestList. A send is followed there by the step that awaits its answer, and AwaitOk
// serves the writes that are answered by a plain "OK".
constexpr ServiceStepInfo STEPS[] = {
    Send(ESCAPE, "+++", TakeAsIdleUntilAnswered),
    Answer(AWAIT_ESCAPE_OK, EscapeAnswered),
    Send(LEAVE_SERVICE, "ATO\r"),
    Answer(AWAIT_LEFT, ServiceLeft),
    Send(READ_VERSION, "AT/V\r"),
    Answer(VERSION_ANSWER, VersionAnswer),
    Action(SHOW_DEVICE_INFORMATION, &P::ShowDeviceInformation),
    Send(ASK_ALIAS_LIMIT, "ATC?\r"),
    Answer(ALIAS_LIMIT_ANSWER, AliasLimitAnswer),
    Send(READ_ALIAS, "ATC>\r"),
    Answer(ALIAS_ANSWER, AliasAnswer),
    Send(READ_DEVICE_NUMBER, "AT/N\r"),
    Answer(DEVICE_NUMBER_ANSWER, DeviceNumberAnswer),
    Send(ASK_UART_SPEEDS, "ATS210?\r"),
    Answer(UART_SPEEDS_ANSWER, UartSpeedsAnswer),
    Send(READ_UART_SPEED, "ATS210>\r"),
    Answer(UART_SPEED_ANSWER, CurrentUartSpeedAnswer),
    Build(WRITE_ALIAS, AliasWrite),
    Answer(AWAIT_ALIAS_OK, AwaitOk),
    Action(SHOW_ALIAS_CHANGED, &P::ShowAliasChanged),
    Build(WRITE_UART_SPEED, UartSpeedWrite),
    Answer(AWAIT_UART_SPEED_OK, AwaitOk),
    Action(RESTART_SEARCH_AT_NEW_SPEED, &P::RestartSearchAtNewSpeed),
    Send(READ_CLOCK_TIME, "ATS230>\r", NoDeadline),
    Answer(CLOCK_TIME_ANSWER, ClockTimeAnswer),
    Build(WRITE_CLOCK_TIME, ClockTimeWrite),
    Answer(AWAIT_CLOCK_TIME_OK, AwaitOk),
    Send(READ_CLOCK_DATE, "ATS231>\r", NoDeadline),
    Answer(CLOCK_DATE_ANSWER, ClockDateAnswer),
    Build(WRITE_CLOCK_DATE, ClockDateWrite),
    Answer(AWAIT_CLOCK_DATE_OK, AwaitOk),
    Action(SHOW_CLOCK, &P::ShowClock),
    Action(FINISH_RTC_SYNC, &P::FinishRtcSync),
    Action(FINISH_RESTORE_DEFAULTS, &P::FinishRestoreDefaults),
    Send(RESTORE_DEFAULTS, "ATD=\r"),
    Answer(AWAIT_RESTORE_END, EndOfRestore),
    Answer(AWAIT_RECOVERY_OK, ResumeAfterRecovery),
    BeforeSending(ForgetPhotoModes, Send(READ_PHOTO_MODES, "AT/K\r")),
    Answer(PHOTO_MODES_ANSWER, PhotoModesAnswer),
    Build(WRITE_BRIGHTNESS, BrightnessWrite),
    Answer(AWAIT_BRIGHTNESS_OK, AwaitOk),
    Send(ASK_BRIGHTNESS_RANGE, "ATS400?\r"),
    Answer(BRIGHTNESS_RANGE_ANSWER, BrightnessRangeAnswer),
    Send(READ_BRIGHTNESS, "ATS400>\r"),
    Answer(BRIGHTNESS_ANSWER, BrightnessAnswer),
    Send(ASK_CONTRAST_RANGE, "ATS401?\r"),
    Answer(CONTRAST_RANGE_ANSWER, ContrastRangeAnswer),
    Send(READ_CONTRAST, "ATS401>\r"),
    Answer(CONTRAST_ANSWER, ContrastAnswer),
    Build(WRITE_CONTRAST, ContrastWrite),
    Answer(AWAIT_CONTRAST_OK, AwaitOk),
    Send(ASK_COLOUR_RANGE, "ATS402?\r"),
    Answer(COLOUR_RANGE_ANSWER, ColourRangeAnswer),
    Send(READ_COLOUR, "ATS402>\r"),
    Answer(COLOUR_ANSWER, ColourAnswer),
    Build(WRITE_COLOUR, ColourWrite),
    Answer(AWAIT_COLOUR_OK, AwaitOk),
    Send(ASK_FLAG_DESCRIPTION, "ATS404?\r"),
    Answer(FLAG_DESCRIPTION_ANSWER, FlagDescriptionAnswer),
    Send(READ_FLAGS, "ATS404>\r"),
    Answer(FLAGS_ANSWER, FlagValuesAnswer),
    Build(WRITE_FLAGS, FlagsWrite),
    Answer(AWAIT_FLAGS_OK, AwaitOk),
    Action(SHOW_PHOTO_FLAG_LABELS, &P::ShowPhotoFlagLabels),
    Action(SHOW_PHOTO_SETTINGS, &P::ShowPhotoSettings),
    Action(REPORT_SETTINGS_CHANGED, &P::ReportSettingsChanged),
    Action(FINISH_REFUSED_LIST, &P::FinishRefusedList),
};

constexpr bool InCodeOrder()
{
    for (size_t i = 0; i < std::size(STEPS); ++i) {
        // FindServiceStep uses the code as an index, so a swapped row would run another step's
        // command.
        if (STEPS[i].code != i)
            return false;
    }
    // The loop cannot notice rows missing at the end; the count does.
    return std::size(STEPS) == LAST_SERVICE_STEP + 1u;
}
// Checked at compile time, so a new step code without its row, or a row in the wrong place, stops
// the build.
static_assert(InCodeOrder(), "one row per step code, in code order");

StepOutcome RunSend(const ServiceStepInfo& step)
{
    if (step.beforeSend)
        step.beforeSend();
    // Build rows have no fixed command, so a null command means that build is set.
    const std::string command = step.command ? std::string(step.command) : step.build();
    // This queues the command and does not wait for the answer. SendAtCommand cuts anything longer
    // than TX_BUFFER_SIZE.
    TrybSerwisowy().SendAtCommand(command.data(), static_cast<int>(command.size()));
    if (step.afterSend)
        step.afterSend();
    // Sent makes AdvanceRequestList move the cursor to the next step and return; PollServiceAnswer
    // later brings that step its line.
    return StepOutcome::Sent;
}

}  // namespace

const ServiceStepInfo* FindServiceStep(uint8_t code)
{
    // Codes above the last step, such as the STEP_END that closes a list, have no row and give
    // null.
    return code <= LAST_SERVICE_STEP ? &STEPS[code] : nullptr;
}

StepOutcome RunServiceStep(uint8_t code, const char* answer)
{
    const ServiceStepInfo* step = FindServiceStep(code);
    // NotRecognised makes the dispatcher return with the cursor where it is.
    if (!step)
        return StepOutcome::NotRecognised;
    switch (step->kind) {
    case StepKind::Send:
        return RunSend(*step);
    case StepKind::Action: {
        ProceduryOgolne general;
        (general.*step->action)();
        return StepOutcome::Done;
    }
    case StepKind::Answer:
        break;
    }
    // A null answer becomes an empty line, since a std::string must not be built from null. All
    // steps of one AdvanceRequestList run are handed the same line; sends and actions ignore it.
    return step->answer(answer ? answer : "");
}

wxString FromDeviceText(const std::string& text)
{
    return TextFromBytes(text.data(), text.size());
}
