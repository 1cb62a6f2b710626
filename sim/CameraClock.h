// The camera's real-time clock: runs from the computer's local time, or
// stands still at a given reading, and is moved by "AT$S230=" and "AT$S231=".
#pragma once

#include <ctime>
#include <string>

namespace tevo3sim {

class CameraClock {
public:
    // `stoppedAt` "YYYY-MM-DD HH:MM:SS": the clock stands at that reading
    // until set; empty (or not such a text): it runs from the computer's time.
    explicit CameraClock(const std::string& stoppedAt = std::string());
    std::string TimeText() const;                  // "HH:MM:SS"
    std::string DateText() const;                  // "YYYY-MM-DD-w", w 1 Monday .. 7 Sunday
    bool SetTime(const std::string& text);         // "HH:MM:SS"; false on a bad value
    bool SetDate(const std::string& text);         // "YYYY-MM-DD-w"; false on a bad value

private:
    // The clock's reading as broken-down time (kept in UTC arithmetic, so
    // the computer's daylight-saving changes do not move it).
    std::tm Now() const;
    void SetNow(const std::tm& t);
    // The computer's UTC seconds the reading runs from; 0 while stopped.
    long long RunningSeconds() const;

    long long offsetSeconds_ = 0;   // clock reading minus RunningSeconds()
    int weekdayShift_ = 0;          // weekday as set, minus the weekday of the date
    bool stopped_ = false;          // the reading does not advance
};

}  // namespace tevo3sim
