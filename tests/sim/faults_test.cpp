// Faults on demand and byte pacing, as a program under test meets them.
#include <chrono>
#include <string>
#include <vector>

#include "sim/SimFixture.h"
#include "support/TimeBounds.h"

namespace {

double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

// Busy answers name the delay; the request sent again (new sequence
// character) is then carried out.
TEST_F(SimFixture, BusyAnswerThenTheRequestSucceeds)
{
    Start();
    EnterCommandMode();
    camera->BusyFor("D", 2, 250);
    EXPECT_EQ("$B1\r250\r", Ask(Frame('D', "/NOTES.TXT")));
    EXPECT_EQ("$B2\r250\r", Ask(Frame('D', "/NOTES.TXT")));
    EXPECT_EQ("$A3D s:119 p:1000 e:TXT\r", Ask(Frame('D', "/NOTES.TXT")));
    EXPECT_EQ("$A4F\r", Ask(Frame('F')));   // other letters were never busy
}

TEST_F(SimFixture, ErrorAndSilenceForChosenRequests)
{
    Start();
    camera->IgnoreFor("+++", 1);
    line.Send("+++");
    EXPECT_EQ("", line.ReadFor(200));
    EXPECT_EQ("OK\r", Ask("+++"));
    camera->ErrorFor("ATS400", 4, 1);
    EXPECT_EQ("ERROR 4\r", Ask("ATS400>\r"));
    EXPECT_EQ("AT/N<30415\r", Ask("AT/N\r"));
    EXPECT_EQ("ATS400<128\r", Ask("ATS400>\r"));
    ASSERT_EQ("OK\r", Ask("ATO\r"));

    camera->ErrorFor("C", 12, -1);
    camera->IgnoreFor("F", 1);
    line.Send(Frame('F'));
    EXPECT_EQ("", line.ReadFor(200));
    EXPECT_EQ("$A2F\r", Ask(Frame('F')));
    EXPECT_EQ("$E3\r12\r", Ask(Frame('C', "/")));
    EXPECT_EQ("$E4\r12\r", Ask(Frame('C', "/")));
    camera->ClearFaults();
    EXPECT_EQ("$A5C/DCIM/\r", Ask(Frame('C', "/")));
    // Every request was received, answered or not.
    EXPECT_EQ(11u, camera->Received().size());
}

// Answer faults: the bytes on the line, and how many writes carried them.
TEST_F(SimFixture, AnswersArriveSplitWithGarbageOrShort)
{
    Start();
    EnterCommandMode();
    const struct {
        const char* name;
        void (*arm)(tevo3sim::Camera&);
        std::string expected;   // with "?" for the sequence character
        size_t writes;
    } cases[] = {
        {"split", [](tevo3sim::Camera& c) { c.SplitAnswers(3, 80); }, "$A?C/DCIM/\r", 3},
        {"garbage", [](tevo3sim::Camera& c) { c.GarbageBeforeAnswers(std::string("\xFF\x00#", 3), 1); },
         std::string("\xFF\x00#$A?C/DCIM/\r", 14), 1},
        {"drop", [](tevo3sim::Camera& c) { c.DropByteOfAnswers(1); }, "$A?C/CIM/\r", 1},
    };
    for (const auto& c : cases) {
        camera->ClearFaults();
        c.arm(*camera);
        camera->ClearLog();
        line.Send(Frame('C', "/"));
        const auto start = std::chrono::steady_clock::now();
        std::string expected = c.expected;
        expected[expected.find('?')] = lastSeq;
        EXPECT_TRUE(expected == line.ReadBytes(expected.size())) << c.name;
        size_t writes = 0;
        for (const std::string& l : camera->LogLines())
            writes += l.compare(0, 3, "-> ") == 0;
        EXPECT_EQ(c.writes, writes) << c.name;
        if (c.writes == 3) {
            EXPECT_GE(SecondsSince(start), 0.15) << c.name;
        }
        // Later answers are whole again.
        camera->SplitAnswers(1, 0);
        const std::string answer = Ask(Frame('F'));
        EXPECT_EQ(std::string("$A") + lastSeq + "F\r", answer) << c.name;
    }
}

// The camera vanishes in the middle of a transfer: the line hangs up and the
// port link goes.
TEST_F(SimFixture, DisappearsAfterChosenPacket)
{
    tevo3sim::Options o;
    o.packetSize = 20;
    Start(o);
    EnterCommandMode();
    camera->DisappearAfterPackets(2);
    ASSERT_EQ("$A1D s:119 p:20 e:TXT\r", Ask(Frame('D', "/NOTES.TXT")));
    line.Send(Frame('D'));
    EXPECT_EQ(24u, line.ReadBytes(24).size());
    line.Send(Frame('D'));
    EXPECT_EQ(24u, line.ReadBytes(24).size());
    EXPECT_TRUE(line.Gone(2000));
    EXPECT_FALSE(camera->Running());
}

// Paced answers take their line time: 10 bit times per byte on an absolute
// schedule, so a packet of 1004 bytes at 9600 bit/s takes about 1.05 s.
TEST_F(SimFixture, PacedBytesTakeTheirLineTime)
{
    tevo3sim::Options o;
    o.speedIndex = 3;
    o.paceBytes = true;
    Start(o);
    EnterCommandMode();
    const std::string header = Ask(Frame('D', "/DCIM/IMG00001.JPG"));
    ASSERT_EQ(0u, header.find("$A1D s:"));
    const auto start = std::chrono::steady_clock::now();
    line.Send(Frame('D'));
    const std::string packet = line.ReadBytes(1004, 5000);
    const double seconds = SecondsSince(start);
    EXPECT_EQ(1004u, packet.size());
    EXPECT_GE(seconds, 1004 * 10.0 / 9600 - 0.01);
    EXPECT_LE(seconds, 1004 * 10.0 / 9600 + Bound(250) / 1000.0);
}

// Noise spares: garbage and a dropped byte pass the download header and the
// data packets by, uncounted, and hit the next plain answer; the bytes of the
// download are what LastDownload reports.
TEST_F(SimFixture, NoiseSparesDownloadAnswersAndLastDownloadHoldsTheFile)
{
    tevo3sim::Options o;
    o.packetSize = 100;
    Start(o);
    EnterCommandMode();
    camera->SpareFromNoise(true, true);
    camera->GarbageBeforeAnswers("#", 1);
    camera->DropByteOfAnswers(1);
    std::string header, data;
    ASSERT_TRUE(Download("/NOTES.TXT", header, data));
    EXPECT_EQ("$A1D s:119 p:100 e:TXT\r", header);
    EXPECT_EQ(CardFile("/NOTES.TXT"), data);
    EXPECT_EQ(data, camera->LastDownload());
    EXPECT_EQ("#$AF\r", Ask(Frame('F')));  // the sequence character was the middle byte

    // Sparing only the headers: the dropped byte now lands in a packet.
    camera->SpareFromNoise(true, false);
    camera->DropByteOfAnswers(1);
    ASSERT_EQ(0u, Ask(Frame('D', "/NOTES.TXT")).find("$A"));
    line.Send(Frame('D'));
    EXPECT_EQ(103u, line.ReadBytes(104, 500).size());
}
