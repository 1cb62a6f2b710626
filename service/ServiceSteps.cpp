// The send and action steps of the service-mode lists; the answer steps are
// in AnswerSteps.cpp.
#include <ctime>
#include <string>

#include "link/DeviceText.h"
#include "link/ProceduryOgolne.h"
#include "link/SharedState.h"
#include "service/RegisterParsers.h"
#include "service/ServiceState.h"
#include "service/ServiceSteps.h"
#include "service/TrybSerwisowy.h"

using Z = ZmienneStatyczne;

namespace {

// The commands that never change, by step code; null for other codes.
const char* FixedCommand(uint8_t code)
{
    switch (code) {
    case 0: return "+++";
    case 2: return "ATO\r";
    case 4: return "AT/V\r";
    case 7: return "ATC?\r";
    case 9: return "ATC>\r";
    case 11: return "AT/N\r";
    case 13: return "ATS210?\r";
    case 15: return "ATS210>\r";
    case 23: return "ATS230>\r";
    case 27: return "ATS231>\r";
    case 34: return "ATD=\r";
    case 37: return "AT/K\r";
    case 41: return "ATS400?\r";
    case 43: return "ATS400>\r";
    case 45: return "ATS401?\r";
    case 47: return "ATS401>\r";
    case 51: return "ATS402?\r";
    case 53: return "ATS402>\r";
    case 57: return "ATS404?\r";
    case 59: return "ATS404>\r";
    default: return nullptr;
    }
}

std::tm LocalNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

// The commands built from the shared state at the moment the step runs.
bool BuiltCommand(uint8_t code, std::string& command)
{
    switch (code) {
    case 17: command = AliasWriteCommand(std::string(Z::aliasText.utf8_str())); return true;
    case 20: command = UartSpeedWriteCommand(deviceUartSpeed); return true;
    case 25: command = ClockTimeCommand(LocalNow()); return true;
    case 29: command = ClockDateCommand(LocalNow()); return true;
    case 39: command = LevelWriteCommand(400, s400Value); return true;
    case 49: command = LevelWriteCommand(401, s401Value); return true;
    case 55: command = LevelWriteCommand(402, s402Value); return true;
    case 61: command = FlagWriteCommand(std::string(Z::s404Description.utf8_str()), s404Flags); return true;
    default: return false;
    }
}

bool RunSendStep(uint8_t code)
{
    std::string command;
    if (const char* fixed = FixedCommand(code))
        command = fixed;
    else if (!BuiltCommand(code, command))
        return false;

    if (code == 37)
        Z::photoModeNames.Clear();
    TrybSerwisowy().SendAtCommand(command.data(), static_cast<int>(command.size()));
    if (code == 0)
        connectionState = STATE_IDLE;
    if (code == 23 || code == 27)
        ProceduryOgolne().StopReplyTimer();  // clock reads have no deadline
    return true;
}

bool RunActionStep(uint8_t code)
{
    ProceduryOgolne general;
    switch (code) {
    case 6: general.ShowDeviceInformation(); return true;
    case 19: general.ShowAliasChanged(); return true;
    case 22: general.RestartSearchAtNewSpeed(); return true;
    case 31: general.ShowClock(); return true;
    case 32: general.FinishRtcSync(); return true;
    case 33: general.FinishRestoreDefaults(); return true;
    case 63: general.ShowPhotoFlagLabels(); return true;
    case 64: general.ShowPhotoSettings(); return true;
    case 65: general.ReportSettingsChanged(); return true;
    case STEP_FINISH_REFUSED: general.FinishRefusedList(); return true;
    default: return false;
    }
}

}  // namespace

StepOutcome RunServiceStep(uint8_t code, const char* answer)
{
    if (RunSendStep(code))
        return StepOutcome::Sent;
    if (RunActionStep(code))
        return StepOutcome::Done;
    return RunAnswerStep(code, answer ? answer : "");
}

wxString FromDeviceText(const std::string& text)
{
    return TextFromBytes(text.data(), text.size());
}
