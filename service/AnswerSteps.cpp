// The answer steps of the service-mode lists: recognise the camera's answer
// line and store what it carries into the shared state.
#include <string>
#include <vector>

#include "link/ProceduryOgolne.h"
#include "link/SharedState.h"
#include "link/Translation.h"
#include "service/RegisterParsers.h"
#include "service/ServiceState.h"
#include "service/AnswerSteps.h"
#include "service/TrybSerwisowy.h"

using Z = ZmienneStatyczne;

namespace {

// For parsers that only say yes or no. Refused never comes from here, so a step that can be
// refused tests the line for an error before it gets this far.
StepOutcome Outcome(bool recognised)
{
    return recognised ? StepOutcome::Recognised : StepOutcome::NotRecognised;
}

bool Contains(const std::string& line, const char* key) { return line.find(key) != std::string::npos; }

// The steps that use this turn an error answer into Refused. PhotoModesAnswer passes false instead
// of true, because there an error is an ordinary result.
bool ReportedError(const std::string& line) { return TrybSerwisowy().CheckErrorAnswer(line.c_str(), true); }

StepOutcome ConnectionAnswer(const std::string& line, uint8_t newState)
{
    // "OK" may stand anywhere in the line. Any line without it leaves the connection state as it
    // was, so the step can go on to test the next one.
    if (!Contains(line, "OK"))
        return StepOutcome::NotRecognised;
    linkState.connectionState = newState;
    return StepOutcome::Recognised;
}

StepOutcome TextAnswer(const std::string& line, const char* key, wxString& target)
{
    // Parsed into a local first, so a line that does not match leaves the earlier text in
    // `target`.
    std::string value;
    if (!ReadTextAnswer(line, key, value))
        return StepOutcome::NotRecognised;
    target = FromDeviceText(value);
    return StepOutcome::Recognised;
}

// Parses a bracket list into `names`, keeping the entries added before a fault.
StepOutcome BracketAnswer(const std::string& line, BracketList which, wxArrayString& names)
{
    // The parser works on UTF-8 strings, so the names collected so far are converted and handed in
    // as the start of the list.
    std::vector<std::string> entries;
    for (const wxString& name : names)
        entries.emplace_back(name.utf8_str());
    const bool recognised = ReadBracketList(line, which, entries);
    // The list is rebuilt from `entries` even when the line was not recognised, which keeps what
    // was read before a fault. Without the clear, the entries would be added behind the old names.
    names.Clear();
    for (const std::string& entry : entries)
        names.Add(FromDeviceText(entry));
    return Outcome(recognised);
}

}  // namespace

StepOutcome EscapeAnswered(const std::string& line) { return ConnectionAnswer(line, STATE_SERVICE); }

StepOutcome ServiceLeft(const std::string& line)
{
    const StepOutcome outcome = ConnectionAnswer(line, STATE_IDLE);
    // The flag falls only with a real "OK"; after any other line the interpreter still counts as
    // open.
    if (outcome == StepOutcome::Recognised)
        linkState.interpreterOpen = false;
    return outcome;
}

StepOutcome VersionAnswer(const std::string& line) { return TextAnswer(line, "AT/V<", Z::firmwareVersionText); }

StepOutcome AliasLimitAnswer(const std::string& line)
{
    return Outcome(ReadAliasLimit(line, serviceState.aliasMaxLength));
}

StepOutcome AliasAnswer(const std::string& line)
{
    // Tested before the text: an error line without the "AT$C<" key would otherwise come out as
    // NotRecognised, and the refusal would be lost.
    if (ReportedError(line))
        return StepOutcome::Refused;
    return TextAnswer(line, "AT$C<", Z::aliasText);
}

StepOutcome DeviceNumberAnswer(const std::string& line) { return TextAnswer(line, "AT/N<", Z::deviceNumberText); }

StepOutcome UartSpeedsAnswer(const std::string& line)
{
    // These names must be read before CurrentUartSpeedAnswer runs, which passes their number to
    // its parser.
    return BracketAnswer(line, BracketList::UartSpeeds, Z::uartSpeedNames);
}

StepOutcome AwaitOk(const std::string& line)
{
    // The error test comes first, so a line taken as an error is Refused even if it also contains
    // "OK".
    if (ReportedError(line))
        return StepOutcome::Refused;
    return Outcome(Contains(line, "OK"));
}

StepOutcome EndOfRestore(const std::string& line)
{
    // A camera that cannot restore says so instead of ending with "END".
    if (ReportedError(line))
        return StepOutcome::Refused;
    // Tested before "OK", so a line holding both ends the restore instead of only prolonging the
    // wait.
    if (Contains(line, "END"))
        return StepOutcome::Recognised;
    if (Contains(line, "OK"))
        ProceduryOgolne().StartReplyTimer(1000);  // one more stage done: more time for the next
    // An "OK" ends up here too, since it closes a stage and not the restore: the lines OK, OK, END
    // give NotRecognised twice and then Recognised.
    return StepOutcome::NotRecognised;
}

StepOutcome ResumeAfterRecovery(const std::string& line)
{
    // Without a saved cursor there is no place to go back to, so even an "OK" is not recognised
    // and requestCursor is left alone.
    if (!Contains(line, "OK") || !linkState.savedRequestCursor)
        return StepOutcome::NotRecognised;
    linkState.requestCursor = linkState.savedRequestCursor;
    return StepOutcome::Recognised;
}

StepOutcome PhotoModesAnswer(const std::string& line)
{
    // An error here means the camera has no photo modes: the list stays empty.
    if (TrybSerwisowy().CheckErrorAnswer(line.c_str(), false))
        return StepOutcome::Recognised;
    return BracketAnswer(line, BracketList::PhotoModes, Z::photoModeNames);
}

StepOutcome CurrentUartSpeedAnswer(const std::string& line)
{
    if (ReportedError(line))
        return StepOutcome::Refused;
    // The count of speed names goes in with the line, so UartSpeedsAnswer has to come first;
    // before it has filled the list the count is 0.
    return Outcome(ReadCurrentUartSpeed(line, static_cast<int>(Z::uartSpeedNames.size()),
                                        linkState.deviceUartSpeed));
}

StepOutcome ClockTimeAnswer(const std::string& line)
{
    std::string time;
    if (!ReadTimeAnswer(line, time))
        return StepOutcome::NotRecognised;
    Z::rtcTimeText = wxString::FromUTF8(time);
    return StepOutcome::Recognised;
}

StepOutcome ClockDateAnswer(const std::string& line)
{
    std::string date;
    int weekday = 0;
    // The 0 above is only a starting value: `weekday` is used as an index into WEEKDAY_NAMES after
    // the parser has accepted the line, and relies on it for a number within that table.
    if (!ReadDateAnswer(line, date, weekday))
        return StepOutcome::NotRecognised;
    Z::rtcDateText = wxString::FromUTF8(date);
    Z::rtcWeekdayText = T(WEEKDAY_NAMES[weekday]);
    return StepOutcome::Recognised;
}

StepOutcome FlagDescriptionAnswer(const std::string& line)
{
    std::string description;
    if (!ReadFlagDescription(line, description))
        return StepOutcome::NotRecognised;
    // Kept as one text; CurrentPhotoSettings splits it into the numbered flag labels when they are
    // asked for.
    Z::s404Description = FromDeviceText(description);
    return StepOutcome::Recognised;
}

StepOutcome BrightnessRangeAnswer(const std::string& line)
{
    return Outcome(ReadRangeAnswer(line, "AT$S400=", serviceState.s400Min, serviceState.s400Max));
}

StepOutcome BrightnessAnswer(const std::string& line)
{
    // The limits stored by BrightnessRangeAnswer go into the parser, so the range must be read
    // before the level. The request lists in PhotoSettings.cpp keep that order.
    return Outcome(ReadLevelAnswer(line, "ATS400<", serviceState.s400Min, serviceState.s400Max,
                                   serviceState.s400Value));
}

StepOutcome ContrastRangeAnswer(const std::string& line)
{
    return Outcome(ReadRangeAnswer(line, "AT$S401=", serviceState.s401Min, serviceState.s401Max));
}

StepOutcome ContrastAnswer(const std::string& line)
{
    // Needs the S401 limits from ContrastRangeAnswer first, as brightness does with S400.
    return Outcome(ReadLevelAnswer(line, "ATS401<", serviceState.s401Min, serviceState.s401Max,
                                   serviceState.s401Value));
}

StepOutcome ColourRangeAnswer(const std::string& line)
{
    return Outcome(ReadRangeAnswer(line, "AT$S402=", serviceState.s402Min, serviceState.s402Max));
}

StepOutcome ColourAnswer(const std::string& line)
{
    // Needs the S402 limits from ColourRangeAnswer first.
    return Outcome(ReadLevelAnswer(line, "ATS402<", serviceState.s402Min, serviceState.s402Max,
                                   serviceState.s402Value));
}

StepOutcome FlagValuesAnswer(const std::string& line)
{
    // The register is kept as one word, with flag n in bit n - 1; SetPhotoFlag relies on that
    // layout.
    return Outcome(ReadFlagValues(line, serviceState.s404Flags));
}
