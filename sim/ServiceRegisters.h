// The camera's settings interpreter: answers AT lines in service mode.
#pragma once

#include <map>
#include <string>

#include "sim/Answer.h"
#include "sim/CameraClock.h"
#include "sim/Tevo3Sim.h"

namespace tevo3sim {

// The camera's error codes used here.
enum ErrorCode {
    ERR_TOO_LONG = 1,
    ERR_UNKNOWN = 2,
    ERR_BAD_PARAMETER = 7,
    ERR_NO_FILE = 10,
    ERR_SD_READ = 12,
};

class ServiceRegisters {
public:
    explicit ServiceRegisters(const Options& options);

    // Answers one AT line (without its CR). `leave` becomes true for "ATO".
    // The speed change of "ATS210=" rides on the answer (Answer::speedAfter).
    Answers Handle(const std::string& line, bool overlong, bool& leave);

    int SpeedIndex() const { return speedIndex_; }
    void SetSpeedIndex(int index) { speedIndex_ = index; }

private:
    // A numeric register with a range: S400, S401, S402.
    struct Level {
        int min, max, value, standard;
    };

    Answers HandleRegister(int number, char op, const std::string& value);
    Answers HandleAlias(char op, const std::string& value);
    Answers HandleLevel(int number, Level& level, char op, const std::string& value);
    Answers HandleFlags(char op, const std::string& value);
    Answers HandleSpeed(char op, const std::string& value);
    Answers Restore();
    std::string FlagDescription() const;

    const Options options_;
    int speedIndex_;                   // index into kBaudRates
    std::string alias_;
    std::map<int, Level> levels_;      // 400 brightness, 401 contrast, 402 colour
    std::map<int, bool> flags_;        // S404 flag number -> on
    std::map<int, std::string> flagLabels_;
    CameraClock clock_;
};

std::string ErrorLine(int code);

}  // namespace tevo3sim
