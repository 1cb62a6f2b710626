// The transfer line's text: percent, bytes, rate and time left.
#include <gtest/gtest.h>

#include "command/TransferProgress.h"

TEST(TransferProgressText, PercentBytesRateAndTimeLeft)
{
    struct Case {
        int64_t received, total, elapsedMs;
        const char* text;
    } cases[] = {
        {0, 1160000, 0, "0% · 0 z 1160000 bajtów"},
        {524288, 1160000, 48000, "45% · 524288 z 1160000 bajtów · 10922 B/s · pozostało 59 s"},
        {11520, 1160000, 1000, "0% · 11520 z 1160000 bajtów · 11520 B/s · pozostało 1 min 40 s"},
        {1160000, 1160000, 100000, "100% · 1160000 z 1160000 bajtów · 11600 B/s · pozostało 0 s"},
        {500, 1000, 0, "50% · 500 z 1000 bajtów"},  // no time measured yet: no rate
    };
    for (const Case& c : cases)
        EXPECT_EQ(TransferProgressText(c.received, c.total, c.elapsedMs), wxString::FromUTF8(c.text));
}
