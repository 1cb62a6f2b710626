// Bytes from the camera or the settings file as screen text, and back.
#include <string>

#include <gtest/gtest.h>
#include <wx/debug.h>

#include "link/DeviceText.h"

namespace {

int assertions = 0;
void CountAssert(const wxString&, int, const wxString&, const wxString&, const wxString&) { ++assertions; }

}  // namespace

// Sequences the toolkit's UTF-8 reader takes although they are no UTF-8 (a code
// point above U+10FFFF made a name that could not be sent back: the toolkit
// asserted and the request carried an empty path). Every text read from bytes
// must convert back to UTF-8; well-formed UTF-8 comes back unchanged.
TEST(DeviceText, EveryTextConvertsBackToUtf8)
{
    struct Case {
        std::string bytes;
        bool wellFormed;
    };
    const Case cases[] = {
        {"IMG00001.JPG", true},
        {"zdj\xC4\x99" "cie.JPG", true},                // ę
        {"\xF4\x8F\xBF\xBF", true},                     // U+10FFFF
        {std::string("A\0B", 3), true},
        {"\xF4\x90\x80\x80" "A.JPG", false},            // U+110000
        {"/DCIM/\xF4\xA0\x90\x9E.JPG", false},
        {"\xE0\x80\x80", false},                        // overlong NUL
        {"\xC0\xAF", false},                            // overlong '/'
        {"\xED\xA0\x80", false},                        // surrogate
        {"\xF5\x80\x80\x80", false},
        {"\xC4", false},                                // cut short
        {"\xE9t\xE9", false},                           // Latin-1
    };
    wxAssertHandler_t previous = wxSetAssertHandler(CountAssert);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        assertions = 0;
        EXPECT_EQ(IsWellFormedUtf8(c.bytes.data(), c.bytes.size()), c.wellFormed);
        const std::string back = TextFromBytes(c.bytes.data(), c.bytes.size()).utf8_string();
        EXPECT_EQ(assertions, 0);
        EXPECT_GE(back.size(), c.bytes.size());
        if (c.wellFormed) {
            EXPECT_EQ(back, c.bytes);
        }
    }
    wxSetAssertHandler(previous);
}
