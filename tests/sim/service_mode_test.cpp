// The camera's handshake and settings interpreter, seen over the pty.
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "sim/SimFixture.h"

using tevo3sim::kBaudRates;

namespace {

tevo3sim::Options AtSpeed(int index)
{
    tevo3sim::Options o;
    o.speedIndex = index;
    return o;
}

}  // namespace

// The program probes speeds one by one: "+++" at a wrong speed must stay
// unanswered (and not count as a request), while the same port reopened at
// the camera's speed gets "OK". Reopening must not hang the line up.
TEST_F(SimFixture, HandshakeAnswersOnlyAtTheCameraSpeed)
{
    Start(AtSpeed(4));
    line.Close();
    ASSERT_TRUE(line.Open(camera->DevicePath(), 1200));   // the existence probe: no data
    line.Close();
    ASSERT_TRUE(line.Open(camera->DevicePath(), 9600));
    line.Send("+++");
    EXPECT_EQ("", line.ReadFor(300));
    EXPECT_TRUE(camera->Received().empty());
    EXPECT_FALSE(camera->InServiceMode());

    ASSERT_TRUE(line.Open(camera->DevicePath(), kBaudRates[4]));
    EXPECT_EQ("OK\r", Ask("+++"));
    EXPECT_TRUE(camera->InServiceMode());
    EXPECT_EQ("OK\r", Ask("+++"));   // again while already in service mode
    EXPECT_EQ((std::vector<std::string>{"+++", "+++"}), camera->Received());
}

// Reads and writes of every register family, in the answer forms the
// program's parsers look for.
TEST_F(SimFixture, RegistersReadAndWrite)
{
    Start();
    ASSERT_EQ("OK\r", Ask("+++"));
    const struct {
        const char* request;
        const char* answer;
    } cases[] = {
        {"AT/V\r", "AT/V<TEVO3 v2.14 (2009-05-11)\r"},
        {"AT/N\r", "AT/N<30415\r"},
        {"ATC?\r", "ATC=17\r"},
        {"ATC>\r", "AT$C<TEVO3-demo\r"},
        {"AT$C=Garden_2\r", "OK\r"},
        {"ATC>\r", "AT$C<Garden_2\r"},
        {"ATS210?\r", "AT$S210=(1)1200 (2)2400 (3)4800 (4)9600 (5)19200 (6)38400 (7)57600 (8)115200\r"},
        {"ATS210>\r", "ATS210<8\r"},
        {"ATS400?\r", "AT$S400=0 255\r"},
        {"ATS400>\r", "ATS400<128\r"},
        {"ATS400=77\r", "OK\r"},
        {"ATS400>\r", "ATS400<77\r"},
        {"ATS401=0\r", "OK\r"},
        {"ATS401>\r", "ATS401<0\r"},
        {"ATS404?\r", "AT$S404=Auto_AE<1> Flash<2> Mirror<3> Night_mode<5>\r"},
        {"ATS404>\r", "AT$S404<1=1 2=0 3=1 5=0\r"},
        {"ATS404= 1=0 5=1\r", "OK\r"},
        {"ATS404>\r", "AT$S404<1=0 2=0 3=1 5=1\r"},
        {"ATS404=\r", "OK\r"},
        {"AT/K\r", "AT$K=(1)Normal (2)Sport (3)Night\r"},
        {"AT$S231=2107-12-31-7\r", "OK\r"},
        {"ATS231>\r", "AT$S231<2107-12-31-7\r"},
        {"AT$S231=2024-02-29-4\r", "OK\r"},
        {"ATS231>\r", "AT$S231<2024-02-29-4\r"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.answer, Ask(c.request)) << c.request;

    // The clock runs on from the time set.
    ASSERT_EQ("OK\r", Ask("AT$S230=12:34:56\r"));
    const std::string time = Ask("ATS230>\r");
    EXPECT_TRUE(time == "AT$S230<12:34:56\r" || time == "AT$S230<12:34:57\r") << time;
}

// A stopped clock gives the same reading a second later, also once set (the
// window dumps rely on it for clock fields that do not change between runs).
TEST_F(SimFixture, StoppedClockStandsWhereSet)
{
    tevo3sim::Options options;
    options.stoppedClock = "2009-06-10 13:22:24";
    Start(options);
    ASSERT_EQ("OK\r", Ask("+++"));
    EXPECT_EQ("AT$S231<2009-06-10-3\r", Ask("ATS231>\r"));
    ASSERT_EQ("OK\r", Ask("AT$S230=23:59:58\r"));
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    EXPECT_EQ("AT$S230<23:59:58\r", Ask("ATS230>\r"));
    EXPECT_EQ("AT$S231<2009-06-10-3\r", Ask("ATS231>\r"));
}

TEST_F(SimFixture, AnswerDelayHoldsEachAnswer)
{
    tevo3sim::Options options;
    options.answerDelayMs = 300;
    Start(options);
    line.Send("+++");
    EXPECT_EQ("", line.ReadLine(150));
    EXPECT_EQ("OK\r", line.ReadLine(1000));
}

TEST_F(SimFixture, BadRequestsGetErrorCodes)
{
    Start();
    ASSERT_EQ("OK\r", Ask("+++"));
    const struct {
        std::string request;
        const char* answer;
    } cases[] = {
        {"ATX\r", "ERROR 2\r"},
        {"ATS999>\r", "ERROR 2\r"},
        {"HELLO\r", "ERROR 2\r"},
        {"AT" + std::string(300, 'S') + "\r", "ERROR 1\r"},
        {"ATS400=256\r", "ERROR 7\r"},
        {"ATS400=abc\r", "ERROR 7\r"},
        {"ATS210=9\r", "ERROR 7\r"},
        {"AT$C=a.b\r", "ERROR 7\r"},
        {"AT$C=two words\r", "ERROR 7\r"},
        {"AT$C=" + std::string(17, 'x') + "\r", "ERROR 7\r"},
        {"AT$S230=24:00:00\r", "ERROR 7\r"},
        {"AT$S231=2023-02-29-3\r", "ERROR 7\r"},
        {"AT$S231=2023-01-01-8\r", "ERROR 7\r"},
        {"ATS404= 4=1\r", "ERROR 7\r"},
        {"ATS404= 1=2\r", "ERROR 7\r"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.answer, Ask(c.request)) << c.request;
    // A refused write changes nothing.
    EXPECT_EQ("AT$C<TEVO3-demo\r", Ask("ATC>\r"));
    EXPECT_EQ("AT$S404<1=1 2=0 3=1 5=0\r", Ask("ATS404>\r"));
}

// The new speed takes effect only after the "OK" went out at the old one.
TEST_F(SimFixture, SpeedChangeAfterTheOk)
{
    Start(AtSpeed(7));
    ASSERT_EQ("OK\r", Ask("+++"));
    EXPECT_EQ("OK\r", Ask("ATS210=4\r"));
    EXPECT_EQ(3, camera->SpeedIndex());
    line.Send("+++");
    EXPECT_EQ("", line.ReadFor(300));
    ASSERT_TRUE(line.Open(camera->DevicePath(), 9600));
    EXPECT_EQ("OK\r", Ask("+++"));
    EXPECT_EQ("ATS210<4\r", Ask("ATS210>\r"));
}

// "ATD=" reports progress with spaced "OK" lines, then "END", and restores
// the standard values.
TEST_F(SimFixture, RestoreSendsSpacedLinesThenEnd)
{
    tevo3sim::Options o;
    o.restoreStepMs = 100;
    Start(o);
    ASSERT_EQ("OK\r", Ask("+++"));
    ASSERT_EQ("OK\r", Ask("ATS400=5\r"));
    const auto start = std::chrono::steady_clock::now();
    line.Send("ATD=\r");
    std::vector<std::string> lines;
    for (int i = 0; i < 4; ++i)
        lines.push_back(line.ReadLine());
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ((std::vector<std::string>{"OK\r", "OK\r", "OK\r", "END\r"}), lines);
    EXPECT_GE(ms, 390);
    EXPECT_EQ("ATS400<128\r", Ask("ATS400>\r"));
    size_t answers = 0;
    for (const std::string& l : camera->LogLines())
        answers += l.compare(0, 3, "-> ") == 0;
    EXPECT_EQ(1u + 1u + 4u + 1u, answers);   // +++, S400=, four separate writes, S400>
}

// After "ATO" AT lines are not the camera's language any more; "+++" still is.
TEST_F(SimFixture, LeavingServiceMode)
{
    Start();
    ASSERT_EQ("OK\r", Ask("+++"));
    EXPECT_EQ("OK\r", Ask("ATO\r"));
    EXPECT_FALSE(camera->InServiceMode());
    line.Send("AT/V\r");
    EXPECT_EQ("", line.ReadFor(200));
    EXPECT_EQ("OK\r", Ask("+++"));
}

TEST_F(SimFixture, LinkAsPortPointsAtTheDeviceUntilStop)
{
    Start();
    char dirTemplate[] = "/tmp/tevo3-link-XXXXXX";
    const std::string dir = mkdtemp(dirTemplate);
    ASSERT_TRUE(camera->LinkAsPort(dir, 3));
    const std::string link = dir + "/ports/com3";
    SimLine viaLink;
    ASSERT_TRUE(viaLink.Open(link, kBaudRates[7]));
    viaLink.Send("+++");
    EXPECT_EQ("OK\r", viaLink.ReadLine());
    viaLink.Close();
    camera->Stop();
    EXPECT_FALSE(SimLine().Open(link, 9600));
    rmdir((dir + "/ports").c_str());
    rmdir(dir.c_str());
}
