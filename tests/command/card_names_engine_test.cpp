// Card files whose names hold spaces, dashes, commas, semicolons and several
// dots, listed and fetched from the simulated camera.
#include <filesystem>
#include <string>
#include <vector>

#include "CardEngine.h"

using Z = ZmienneStatyczne;

namespace {

// A card with a folder NAMES/ that holds the named files, each a copy of a
// demo picture of its type, listed on the photo page.
class CardNamesTest : public CardEngineTest {
protected:
    void OpenWithNames(const std::vector<std::string>& jpgNames, const std::string& rawName = "")
    {
        ASSERT_NO_FATAL_FAILURE(MakeCard());
        std::filesystem::create_directory(CardDir() + "/NAMES");
        for (const std::string& name : jpgNames)
            WriteCardFile("/NAMES/" + name, CardFile("/DCIM/IMG00001.JPG"));
        if (!rawName.empty())
            WriteCardFile("/NAMES/" + rawName, CardFile("/DCIM/IMG00004.RAW"));
        ASSERT_NO_FATAL_FAILURE(Open());
        ASSERT_NO_FATAL_FAILURE(List("/"));
        ASSERT_NO_FATAL_FAILURE(List("/NAMES/"));
    }

    // Fetches the card file `path` and returns the D request's payload.
    std::string FetchPayload(const std::string& path, int raw = RAW_IMPORT_NONE)
    {
        ClearSent();
        Fetch(path, raw);
        EXPECT_TRUE(Done()) << Calls();
        const Frames sent = SentFrames();
        if (sent.size() < 2)
            return std::string();
        return sent[1].substr(sent[1].find('\r') + 1);
    }
};

}  // namespace

// A name ends where a field of the entry line begins, not at its first space,
// comma, '-' or ';'. "my photo (1).jpg" used to be listed as "my" and its
// download refused with "Odebrany komunikat błędu: 10"; "IMG-0001.JPG" was
// "IMG". Each file is listed under its whole name with its size, asked for
// by that name and arrives whole.
TEST_F(CardNamesTest, NamesWithSeparatorsAreListedAndFetchedWhole)
{
    const std::vector<std::string> names = {"IMG-0001.JPG", "a;b.jpg", "holiday -beach.jpg",
                                            "my photo (1).jpg", "x, y.jpg"};
    ASSERT_NO_FATAL_FAILURE(OpenWithNames(names));

    const CardFolder* listed = cardListing.Folder("/NAMES/");
    ASSERT_NE(listed, nullptr);
    ASSERT_EQ(listed->entries.size(), names.size());
    const int64_t size = int64_t(CardFile("/DCIM/IMG00001.JPG").size());
    for (size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(listed->entries[i].path, "/NAMES/" + names[i]);
        EXPECT_EQ(listed->entries[i].name, names[i]);
        EXPECT_EQ(listed->entries[i].size, size);
    }

    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        EXPECT_EQ(FetchPayload("/NAMES/" + name), "NAMES/" + name);
        EXPECT_TRUE(Buffer() == CardFile("/NAMES/" + name)) << "the buffer is not the card file";
    }
    EXPECT_EQ(view.CodesAsked(), std::vector<unsigned>(names.size() - 1, MSG_CONFIRM_DISCARD_PICTURE));
}

// The picture buffer is named as the card file, with the type the camera
// reports after the last '.': "holiday -beach.jpg" used to become "holiday"
// (cut at its " -") and "my.photo.jpg" "my.JPG". A RAW file fetched as BMP is
// asked for with the " -BMP" suffix, which is no part of the buffer's name.
TEST_F(CardNamesTest, BufferIsNamedAsTheCardFile)
{
    ASSERT_NO_FATAL_FAILURE(OpenWithNames({"holiday -beach.jpg", "my.photo.jpg"}, "sun -set.RAW"));
    struct Case {
        std::string name;
        int raw;
        std::string payload, bufferName;
    };
    const Case cases[] = {
        {"holiday -beach.jpg", RAW_IMPORT_NONE, "NAMES/holiday -beach.jpg", "holiday -beach.JPG"},
        {"my.photo.jpg", RAW_IMPORT_NONE, "NAMES/my.photo.jpg", "my.photo.JPG"},
        {"sun -set.RAW", RAW_IMPORT_BMP, "NAMES/sun -set.RAW -BMP", "sun -set.BMP"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FetchPayload("/NAMES/" + c.name, c.raw), c.payload);
        EXPECT_EQ(Z::bufferFolder.utf8_string(), "NAMES/");
        EXPECT_EQ(Z::bufferFileName.utf8_string(), c.bufferName);
        EXPECT_FALSE(Buffer().empty());
    }
}
