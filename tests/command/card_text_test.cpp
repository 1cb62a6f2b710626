// Card names as the program keeps them, as it sends them and as it shows them.
#include <string>

#include <gtest/gtest.h>
#include <wx/debug.h>

#include "command/CardText.h"

namespace {

int assertions = 0;
void CountAssert(const wxString&, int, const wxString&, const wxString&, const wxString&) { ++assertions; }

}  // namespace

// Every name comes back as the bytes it was read from, so the camera is asked
// for exactly the file it listed. Names that are no UTF-8 (another device's
// code page, broken sequences) used to come back re-encoded: Latin-2 "ł"
// (0xB3) went out as 0xC2 0xB3. Well-formed UTF-8 is kept as its characters
// and shown as such; other bytes are shown one character each.
TEST(CardText, EveryNameComesBackByteForByte)
{
    struct Case {
        std::string bytes;
        const char* shownUtf8;  // ShownCardText, as UTF-8
    };
    const Case cases[] = {
        {"/DCIM/IMG00001.JPG", "/DCIM/IMG00001.JPG"},
        {"zdj\xC4\x99" "cie.JPG", "zdj\xC4\x99" "cie.JPG"},           // ę in UTF-8
        {"/D\xB3UGI.JPG", "/D\xC2\xB3UGI.JPG"},                       // ł in Latin-2
        {"\xE9t\xE9", "\xC3\xA9t\xC3\xA9"},                           // Latin-1
        {"\xC4", "\xC3\x84"},                                         // cut short
        {"A\xC4\x99\xC4", "A\xC3\x84\xC2\x99\xC3\x84"},               // good, then cut
        {"\xC0\xAF", "\xC3\x80\xC2\xAF"},                             // overlong '/'
        {"\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xC2\x80"},                 // surrogate
        {"\xF4\x90\x80\x80", "\xC3\xB4\xC2\x90\xC2\x80\xC2\x80"},     // above U+10FFFF
        {"\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},                     // U+10FFFF
        // U+100081 and U+1000FF, the characters that stand for kept bytes,
        // are themselves kept byte by byte.
        {"\xF4\x80\x82\x81", "\xF4\x80\x82\x81"},
        {"\xF4\x80\x83\xBF" "\x81", "\xC3\xB4\xC2\x80\xC2\x83\xC2\xBF\xC2\x81"},
        {std::string("A\0B", 3), nullptr},
        {"", ""},
    };
    wxAssertHandler_t previous = wxSetAssertHandler(CountAssert);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        assertions = 0;
        const wxString kept = CardText(c.bytes);
        EXPECT_EQ(CardBytes(kept), c.bytes);
        EXPECT_EQ(CardBytes(kept + CardText("/X")), c.bytes + "/X");
        if (c.shownUtf8) {
            EXPECT_EQ(ShownCardText(c.bytes).utf8_string(), c.shownUtf8);
        }
        EXPECT_EQ(assertions, 0);
    }
    wxSetAssertHandler(previous);

    // Well-formed UTF-8 is kept as its characters, so the buffer's name and
    // the nodes' paths compare with ordinary texts.
    EXPECT_EQ(CardText("zdj\xC4\x99" "cie.JPG"), wxString::FromUTF8("zdjęcie.JPG"));
    EXPECT_EQ(CardText("/DCIM/"), "/DCIM/");
}

// Texts typed by no camera (mode labels, texts from the screen) go out as
// their UTF-8.
TEST(CardText, OrdinaryTextsGoOutAsUtf8)
{
    EXPECT_EQ(CardBytes(wxString::FromUTF8("Tryb łódź (2)")), "Tryb \xC5\x82\xC3\xB3\x64\xC5\xBA (2)");
    EXPECT_EQ(CardBytes(wxString::FromUTF8("\xF4\x8F\xBF\xBF")), "\xF4\x8F\xBF\xBF");
    EXPECT_EQ(CardBytes(wxString()), "");
}
