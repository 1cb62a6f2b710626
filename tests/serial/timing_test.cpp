#include "serial/ObslugaUART.h"

#include <gtest/gtest.h>

TEST(TransferTimeMs, Table)
{
    const struct {
        int32_t speed, bytes, ms;
    } cases[] = {
        {1200, 3, 134},  {2400, 3, 72},     {4800, 3, 25},   {9600, 3, 10},
        {115200, 1024, 10}, {9600, 1024, 342}, {19200, 1024, 10}, {600, 3, 509},
        // No speed divides by zero; they wait like the slowest speed.
        {0, 1, 2726307}, {-5, 1, 2726307},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ObslugaUART().TransferTimeMs(c.speed, c.bytes), c.ms) << c.speed << " bit/s, " << c.bytes << " bytes";
}
