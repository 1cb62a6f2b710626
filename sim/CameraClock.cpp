/*
 * Keeps a settable clock as one offset added to a base count of seconds, which is the computer's
 * UTC time while running and zero while stopped. Both text readings go through Now(), and both
 * setters take the current fields from it, replace some of them and let SetNow work out a new
 * offset. Conversion between fields and seconds uses timegm and gmtime_r even for a local reading,
 * so the two directions undo each other exactly. The weekday is held apart, as a shift from the
 * calendar's own.
 */
#include "sim/CameraClock.h"

#include <cctype>
#include <cstdio>

namespace tevo3sim {

namespace {

// Reads exactly `digits` decimal digits at `pos`.
bool ReadFixed(const std::string& s, size_t pos, int digits, int& value)
{
    if (pos + static_cast<size_t>(digits) > s.size())
        return false;
    value = 0;
    for (int i = 0; i < digits; ++i) {
        const char c = s[pos + static_cast<size_t>(i)];
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

int DaysInMonth(int year, int month)
{
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return (month == 2 && leap) ? 29 : days[month - 1];
}

// Monday 1 .. Sunday 7 from tm_wday (Sunday 0).
int IsoWeekday(const std::tm& t)
{
    return t.tm_wday == 0 ? 7 : t.tm_wday;
}

}  // namespace

CameraClock::CameraClock(const std::string& stoppedAt)
{
    std::tm at{};
    if (std::sscanf(stoppedAt.c_str(), "%d-%d-%d %d:%d:%d", &at.tm_year, &at.tm_mon, &at.tm_mday,
                    &at.tm_hour, &at.tm_min, &at.tm_sec) == 6) {
        // struct tm counts years from 1900 and months from 0, so 2009-06 is stored as 109 and 5.
        at.tm_year -= 1900;
        at.tm_mon -= 1;
        stopped_ = true;
        offsetSeconds_ = static_cast<long long>(timegm(&at));
        return;
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Local fields read as if they were UTC, minus the true UTC count, give the zone's offset:
    // 7200 at two hours east. It is taken once, here.
    offsetSeconds_ = static_cast<long long>(timegm(&local)) - static_cast<long long>(now);
}

long long CameraClock::RunningSeconds() const
{
    return stopped_ ? 0 : static_cast<long long>(std::time(nullptr));
}

std::tm CameraClock::Now() const
{
    const std::time_t t = static_cast<std::time_t>(RunningSeconds() + offsetSeconds_);
    std::tm out{};
    gmtime_r(&t, &out);
    return out;
}

void CameraClock::SetNow(const std::tm& t)
{
    std::tm copy = t;
    // timegm may rewrite its argument, hence the copy.
    offsetSeconds_ = static_cast<long long>(timegm(&copy)) - RunningSeconds();
}

std::string CameraClock::TimeText() const
{
    const std::tm t = Now();
    char text[48];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", t.tm_hour, t.tm_min, t.tm_sec);
    return text;
}

std::string CameraClock::DateText() const
{
    const std::tm t = Now();
    // The shift lies between -6 and 6, so adding 7 keeps the dividend from going negative. Monday
    // with shift -6 gives (0 - 6 + 7) % 7 + 1 = 2.
    const int weekday = (IsoWeekday(t) - 1 + weekdayShift_ + 7) % 7 + 1;
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d-%d", t.tm_year + 1900, t.tm_mon + 1,
                  t.tm_mday, weekday);
    return text;
}

bool CameraClock::SetTime(const std::string& text)
{
    int h = 0, m = 0, s = 0;
    if (text.size() != 8 || text[2] != ':' || text[5] != ':' || !ReadFixed(text, 0, 2, h) ||
        !ReadFixed(text, 3, 2, m) || !ReadFixed(text, 6, 2, s))
        return false;
    if (h > 23 || m > 59 || s > 59)
        return false;
    std::tm t = Now();
    t.tm_hour = h;
    t.tm_min = m;
    t.tm_sec = s;
    SetNow(t);
    return true;
}

bool CameraClock::SetDate(const std::string& text)
{
    int y = 0, mo = 0, d = 0, w = 0;
    if (text.size() != 12 || text[4] != '-' || text[7] != '-' || text[10] != '-' ||
        !ReadFixed(text, 0, 4, y) || !ReadFixed(text, 5, 2, mo) || !ReadFixed(text, 8, 2, d) ||
        !ReadFixed(text, 11, 1, w))
        return false;
    // The month is checked before DaysInMonth runs, because that function indexes its table with
    // month - 1.
    if (y < 1980 || y > 2107 || mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo) || w < 1 ||
        w > 7)
        return false;
    std::tm t = Now();
    t.tm_year = y - 1900;
    t.tm_mon = mo - 1;
    t.tm_mday = d;
    SetNow(t);
    // The weekday need not match the date; the difference is kept and moves on with it. 2009-06-10
    // is a Wednesday (3), so w = 5 stores 2 and the next day reads 6. This has to follow SetNow,
    // since it reads the new date.
    weekdayShift_ = w - IsoWeekday(Now());
    return true;
}

}  // namespace tevo3sim
