// The camera's command mode: frames that list, download, photograph and
// delete on the memory card, seen over the pty.
#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include <wx/image.h>
#include <wx/mstream.h>

#include "sim/SimFixture.h"

namespace {

wxImage Decode(const std::string& bytes, wxBitmapType type)
{
    wxMemoryInputStream in(bytes.data(), bytes.size());
    wxImage image;
    image.LoadFile(in, type);
    return image;
}

bool Exists(const std::string& path)
{
    struct stat st {};
    return stat(path.c_str(), &st) == 0;
}

}  // namespace

// Each C frame brings one entry, folders first; the answer with nothing after
// the folder path ends the listing. Demo files carry fixed FAT dates and times
// (IMG00001.JPG: 10 June 2009 13:22:24).
TEST_F(SimFixture, ListingGivesOneEntryPerFrame)
{
    Start();
    EnterCommandMode();
    EXPECT_EQ("$A1F\r", Ask(Frame('F')));
    EXPECT_EQ("$A2C/DCIM/\r", Ask(Frame('C', "/")));
    EXPECT_EQ("$A3C/EMPTY/\r", Ask(Frame('C')));
    EXPECT_EQ("$A4C/NOTES.TXT d:15019 t:16384 s:119\r", Ask(Frame('C')));
    EXPECT_EQ("$A5C/\r", Ask(Frame('C')));

    EXPECT_EQ("$A6C/DCIM/IMG00001.JPG d:15050 t:27340 s:" +
                  std::to_string(CardFile("/DCIM/IMG00001.JPG").size()) + "\r",
              Ask(Frame('C', "/DCIM/")));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(0u, Ask(Frame('C')).find(std::string("$A") + lastSeq + "C/DCIM/IMG0000"));
    std::string answer = Ask(Frame('C'));
    EXPECT_EQ(std::string("$A") + lastSeq + "C/DCIM/\r", answer);

    answer = Ask(Frame('C', "/EMPTY/"));
    EXPECT_EQ(std::string("$A") + lastSeq + "C/EMPTY/\r", answer);
    answer = Ask(Frame('C', "/NONE/"));
    EXPECT_EQ(std::string("$E") + lastSeq + "\r10\r", answer);
}

// The downloaded bytes are the card file's, whatever the packet size; a RAW
// file is converted as its suffix asks.
TEST_F(SimFixture, DownloadDeliversTheCardFile)
{
    tevo3sim::Options o;
    o.packetSize = 700;
    Start(o);
    EnterCommandMode();
    const std::string raw = CardFile("/DCIM/IMG00004.RAW");
    const struct {
        const char* payload;
        const char* type;
        std::string bytes;   // expected file bytes; "" = a converted picture
    } cases[] = {
        {"/DCIM/IMG00002.JPG", "JPG", CardFile("/DCIM/IMG00002.JPG")},
        {"DCIM/IMG00003.JPG", "JPG", CardFile("/DCIM/IMG00003.JPG")},
        {"/DCIM/IMG00001.JPG -MJ", "JPG", CardFile("/DCIM/IMG00001.JPG")},
        {"/NOTES.TXT", "TXT", CardFile("/NOTES.TXT")},
        {"DCIM/IMG00004.RAW -RAW", "RAW", raw},
        {"DCIM/IMG00004.RAW", "RAW", raw},
        {"DCIM/IMG00004.RAW -BMP", "BMP", ""},
        {"DCIM/IMG00004.RAW -JPG", "JPG", ""},
        {"DCIM/IMG00004.RAW -MJ", "JPG", ""},
    };
    for (const auto& c : cases) {
        std::string header, data;
        ASSERT_TRUE(Download(c.payload, header, data)) << c.payload << " " << header;
        EXPECT_EQ(std::string("$A") + header[2] + "D s:" + std::to_string(data.size()) +
                      " p:700 e:" + c.type + "\r",
                  header) << c.payload;
        if (!c.bytes.empty()) {
            EXPECT_TRUE(data == c.bytes) << c.payload;
            continue;
        }
        const bool bmp = std::string(c.type) == "BMP";
        const wxImage image = Decode(data, bmp ? wxBITMAP_TYPE_BMP : wxBITMAP_TYPE_JPEG);
        ASSERT_TRUE(image.IsOk()) << c.payload;
        const bool mini = std::string(c.payload).find("-MJ") != std::string::npos;
        EXPECT_EQ(mini ? 40 : 160, image.GetWidth()) << c.payload;
        EXPECT_EQ(mini ? 30 : 120, image.GetHeight()) << c.payload;
        if (bmp) {
            // Lossless: pixel (5, 7) is the RAW's big-endian 5-6-5 value.
            const size_t at = 64 + 2 * (7 * 160 + 5);
            const unsigned v = (static_cast<unsigned char>(raw[at]) << 8) |
                               static_cast<unsigned char>(raw[at + 1]);
            EXPECT_EQ((v >> 8) & 0xF8, image.GetRed(5, 7));
            EXPECT_EQ((v >> 3) & 0xFC, image.GetGreen(5, 7));
            EXPECT_EQ((v << 3) & 0xF8, image.GetBlue(5, 7));
        }
    }
}

// Card names may hold spaces, dashes, commas and semicolons: the entry line
// carries them whole, and a download finds the file by its whole name; only a
// known format suffix after the last " -" is no part of the name.
// "holiday -beach.jpg" used to be refused as a name with an unknown suffix.
TEST_F(SimFixture, NamesWithSpacesAndDashes)
{
    Start();
    const std::string raw = CardFile("/DCIM/IMG00004.RAW");
    const std::string names[] = {"/a;b.jpg", "/holiday -beach.jpg", "/my photo (1).jpg",
                                 "/sun -set.RAW", "/x, y.txt"};
    for (const std::string& name : names) {
        std::ofstream out(camera->CardDir() + name, std::ios::binary);
        out << raw;
    }
    EnterCommandMode();
    std::vector<std::string> listed;
    std::string answer = Ask(Frame('C', "/"));
    for (int i = 0; i < 20 && answer.compare(0, 5, std::string("$A") + lastSeq + "C/") == 0 &&
                    answer.size() > 6;
         ++i, answer = Ask(Frame('C'))) {
        const std::string entry = answer.substr(5, answer.size() - 6);  // without "$A?C/", CR
        listed.push_back(entry.substr(0, entry.rfind(" d:")));
    }
    EXPECT_EQ(listed, (std::vector<std::string>{"DCIM/", "EMPTY/", "NOTES.TXT", "a;b.jpg",
                                                "holiday -beach.jpg", "my photo (1).jpg",
                                                "sun -set.RAW", "x, y.txt"}));

    const struct {
        const char* payload;
        const char* type;
        bool converted;
    } cases[] = {
        {"holiday -beach.jpg", "JPG", false}, {"my photo (1).jpg", "JPG", false},
        {"/a;b.jpg", "JPG", false},           {"x, y.txt", "TXT", false},
        {"sun -set.RAW", "RAW", false},       {"sun -set.RAW -RAW", "RAW", false},
        {"sun -set.RAW -BMP", "BMP", true},
    };
    for (const auto& c : cases) {
        std::string header, data;
        ASSERT_TRUE(Download(c.payload, header, data)) << c.payload << " " << header;
        EXPECT_NE(header.find(std::string(" e:") + c.type + "\r"), std::string::npos) << c.payload;
        EXPECT_EQ(data == raw, !c.converted) << c.payload;
    }
    const std::string unknownSuffix = Frame('D', "sun -set.RAW -PNG");
    EXPECT_EQ(std::string("$E") + lastSeq + "\r7\r", Ask(unknownSuffix));
}

TEST_F(SimFixture, DownloadRefusals)
{
    Start();
    EnterCommandMode();
    EXPECT_EQ("$E1\r10\r", Ask(Frame('D', "/DCIM/IMG09999.JPG")));
    EXPECT_EQ("$E2\r10\r", Ask(Frame('D', "/DCIM/")));
    EXPECT_EQ("$E3\r10\r", Ask(Frame('D', "../../etc/passwd")));
    EXPECT_EQ("$E4\r7\r", Ask(Frame('D', "/DCIM/IMG00004.RAW -PNG")));
    EXPECT_EQ("$E5\r2\r", Ask(Frame('D')));   // no download running
    EXPECT_EQ("$E6\r2\r", Ask(Frame('Q')));
}

// A photo is stored under the next free number and can be fetched with " -MJ".
TEST_F(SimFixture, PhotoStoresANewPicture)
{
    tevo3sim::Options o;
    o.nextPictureNumber = 2;
    o.pictureBytes = 900;
    Start(o);
    EnterCommandMode();
    EXPECT_EQ("$A1P/DCIM/IMG00005.JPG\r", Ask(Frame('P', "2")));
    EXPECT_EQ("$A2P/DCIM/IMG00006.JPG\r", Ask(Frame('P', "3")));
    const std::string file = CardFile("/DCIM/IMG00005.JPG");
    ASSERT_EQ(900u, file.size());
    EXPECT_TRUE(Decode(file, wxBITMAP_TYPE_JPEG).IsOk());
    std::string header, data;
    ASSERT_TRUE(Download("/DCIM/IMG00005.JPG -MJ", header, data));
    EXPECT_EQ("$A3D s:900 p:1000 e:JPG\r", header);
    EXPECT_TRUE(data == file);
    const std::string answer = Ask(Frame('P', "4"));
    EXPECT_EQ(std::string("$E") + lastSeq + "\r7\r", answer);
}

TEST_F(SimFixture, DeleteFileOrFolderContents)
{
    Start();
    EnterCommandMode();
    const std::string card = camera->CardDir();
    EXPECT_EQ("$A1U\r", Ask(Frame('U', "/DCIM/IMG00002.JPG")));
    EXPECT_FALSE(Exists(card + "/DCIM/IMG00002.JPG"));
    EXPECT_TRUE(Exists(card + "/DCIM/IMG00001.JPG"));
    EXPECT_EQ("$E2\r10\r", Ask(Frame('U', "/DCIM/IMG00002.JPG")));
    EXPECT_EQ("$E3\r10\r", Ask(Frame('U', "/../NOTES.TXT")));
    EXPECT_EQ("$A4U\r", Ask(Frame('U', "/DCIM/")));
    EXPECT_TRUE(Exists(card + "/DCIM"));
    EXPECT_FALSE(Exists(card + "/DCIM/IMG00001.JPG"));
    EXPECT_FALSE(Exists(card + "/DCIM/IMG00004.RAW"));
    EXPECT_TRUE(Exists(card + "/NOTES.TXT"));
}

// A frame may come in pieces and after line noise; every complete request is
// recorded byte for byte.
TEST_F(SimFixture, FramesAcrossReadsAndNoise)
{
    Start();
    EnterCommandMode();
    camera->ClearLog();
    line.Send(std::string("\x00zz$9", 5));   // noise, and a "$" with a bad sequence character
    line.Send("$1C");
    EXPECT_EQ("", line.ReadFor(100));
    line.Send("1\r");
    EXPECT_EQ("", line.ReadFor(100));
    line.Send("/");
    EXPECT_EQ("$A1C/DCIM/\r", line.ReadLine());
    EXPECT_EQ((std::vector<std::string>{"$1C1\r/"}), camera->Received());
    const std::vector<std::string> log = camera->LogLines();
    EXPECT_NE(log.end(), std::find_if(log.begin(), log.end(), [](const std::string& l) {
                  return l.rfind("-- garbage: \\x00zz", 0) == 0;
              }));
}

// A frame sent again unchanged (same sequence character, after a lost answer)
// gets the same answer: the same packet, not the next one.
TEST_F(SimFixture, RetransmittedFrameGetsTheSameAnswer)
{
    tevo3sim::Options o;
    o.packetSize = 10;
    Start(o);
    EnterCommandMode();
    ASSERT_EQ("$A1D s:119 p:10 e:TXT\r", Ask(Frame('D', "/NOTES.TXT")));
    const std::string next = Frame('D');
    line.Send(next);
    const std::string first = line.ReadBytes(14);
    line.Send(next);
    EXPECT_EQ(first, line.ReadBytes(14));
    line.Send(Frame('D'));
    EXPECT_EQ("$A3D" + CardFile("/NOTES.TXT").substr(10, 10), line.ReadBytes(14));
}
