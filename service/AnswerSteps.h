// The answer steps of the service-mode lists: each recognises the camera's
// answer line and stores what it carries into the shared state. The step
// table (ServiceSteps.cpp) names the one each answer step uses.
#pragma once

#include <string>

#include "service/ServiceSteps.h"

StepOutcome EscapeAnswered(const std::string& line);       // "OK": service mode
StepOutcome ServiceLeft(const std::string& line);          // "OK": normal mode
StepOutcome VersionAnswer(const std::string& line);
StepOutcome AliasLimitAnswer(const std::string& line);
StepOutcome AliasAnswer(const std::string& line);          // an error is reported
StepOutcome DeviceNumberAnswer(const std::string& line);
StepOutcome UartSpeedsAnswer(const std::string& line);
StepOutcome CurrentUartSpeedAnswer(const std::string& line);  // an error is reported
StepOutcome AwaitOk(const std::string& line);              // an error is reported
StepOutcome ClockTimeAnswer(const std::string& line);
StepOutcome ClockDateAnswer(const std::string& line);
StepOutcome EndOfRestore(const std::string& line);         // an error is reported
StepOutcome ResumeAfterRecovery(const std::string& line);
StepOutcome PhotoModesAnswer(const std::string& line);     // an error means no modes
StepOutcome BrightnessRangeAnswer(const std::string& line);
StepOutcome BrightnessAnswer(const std::string& line);
StepOutcome ContrastRangeAnswer(const std::string& line);
StepOutcome ContrastAnswer(const std::string& line);
StepOutcome ColourRangeAnswer(const std::string& line);
StepOutcome ColourAnswer(const std::string& line);
StepOutcome FlagDescriptionAnswer(const std::string& line);
StepOutcome FlagValuesAnswer(const std::string& line);
