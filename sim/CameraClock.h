// The camera's real-time clock: runs from the computer's local time and is
// moved by "AT$S230=" and "AT$S231=".
#pragma once

#include <ctime>
#include <string>

namespace tevo3sim {

class CameraClock {
public:
    CameraClock();
    std::string TimeText() const;                  // "HH:MM:SS"
    std::string DateText() const;                  // "YYYY-MM-DD-w", w 1 Monday .. 7 Sunday
    bool SetTime(const std::string& text);         // "HH:MM:SS"; false on a bad value
    bool SetDate(const std::string& text);         // "YYYY-MM-DD-w"; false on a bad value

private:
    // The clock's reading as broken-down time (kept in UTC arithmetic, so
    // the computer's daylight-saving changes do not move it).
    std::tm Now() const;
    void SetNow(const std::tm& t);

    long long offsetSeconds_ = 0;   // clock reading minus the computer's UTC seconds
    int weekdayShift_ = 0;          // weekday as set, minus the weekday of the date
};

}  // namespace tevo3sim
