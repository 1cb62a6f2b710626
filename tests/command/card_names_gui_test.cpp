// Card files whose names hold spaces, dashes, commas, semicolons and several
// dots, listed and fetched through the real window from the simulated camera.
#include <filesystem>
#include <string>
#include <vector>

#include <wx/stattext.h>

#include "CardFixture.h"
#include "app/MainWindowParts.h"
#include "link/SharedState.h"

using Z = ZmienneStatyczne;
using Frames = std::vector<std::string>;

namespace {

std::string SizeTextOf(size_t bytes)
{
    return std::to_string(bytes / 1000) + "k" + std::to_string(bytes % 1000 / 100);
}

}  // namespace

// A card with a folder NAMES/ that holds the named files, each a copy of a
// demo picture of its type, listed on the photo page.
class CardNamesTest : public CardFrameTest {
protected:
    void OpenWithNames(const std::vector<std::string>& jpgNames, const std::string& rawName = "")
    {
        ASSERT_TRUE(Launch());
        std::filesystem::create_directory(camera->CardDir() + "/NAMES");
        for (const std::string& name : jpgNames)
            WriteCardFile("/NAMES/" + name, CardFile("/DCIM/IMG00001.JPG"));
        if (!rawName.empty())
            WriteCardFile("/NAMES/" + rawName, CardFile("/DCIM/IMG00004.RAW"));
        ASSERT_TRUE(Search());
        Click(FindButton("FOTO"));
        ASSERT_TRUE(WaitDone());
        List("/");
        List("/NAMES/");
    }

    // Fetches the file node with the card path `path` and returns the D
    // request's payload.
    std::string Fetch(const std::string& path)
    {
        const wxTreeItemId node = Node(wxString::FromUTF8(path));
        EXPECT_TRUE(node.IsOk()) << "no node for " << path;
        if (!node.IsOk())
            return std::string();
        ClearSent();
        FetchGivingUpThePicture(node);
        EXPECT_TRUE(WaitDone());
        const Frames sent = SentFrames();
        if (sent.size() < 2)
            return std::string();
        return sent[1].substr(sent[1].find('\r') + 1);
    }
};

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

    const std::vector<Child> listed = Children("/NAMES/");
    ASSERT_EQ(listed.size(), names.size());
    const std::string size = SizeTextOf(CardFile("/DCIM/IMG00001.JPG").size());
    for (size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(listed[i].path, "/NAMES/" + names[i]);
        EXPECT_EQ(listed[i].text.substr(0, names[i].size() + 2), names[i] + "  ");
        EXPECT_EQ(listed[i].text.substr(listed[i].text.size() - size.size() - 2), "  " + size)
            << listed[i].text;
    }

    for (size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(Fetch(listed[i].path), "NAMES/" + names[i]);
        EXPECT_TRUE(Buffer() == CardFile("/NAMES/" + names[i])) << "the buffer is not the card file";
    }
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
        int rawChoice;  // -1: not a RAW file
        std::string payload, bufferName;
    };
    const Case cases[] = {
        {"holiday -beach.jpg", -1, "NAMES/holiday -beach.jpg", "holiday -beach.JPG"},
        {"my.photo.jpg", -1, "NAMES/my.photo.jpg", "my.photo.JPG"},
        {"sun -set.RAW", 2, "NAMES/sun -set.RAW -BMP", "sun -set.BMP"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.rawChoice >= 0) {
            SelectOnlyCardNode(Node(wxString::FromUTF8("/NAMES/" + c.name)));
            mainWindow.cardTree->Refresh();
            ASSERT_TRUE(WaitFor([] { return mainWindow.rawImportRadio->IsEnabled(); }, 3000));
            mainWindow.rawImportRadio->SetSelection(c.rawChoice);
        }
        EXPECT_EQ(Fetch("/NAMES/" + c.name), c.payload);
        EXPECT_EQ(Z::bufferFolder.utf8_string(), "NAMES/");
        EXPECT_EQ(Z::bufferFileName.utf8_string(), c.bufferName);
        // (A RAW file's line goes on with the form it came in.)
        EXPECT_TRUE(mainWindow.fileSourceLabel->GetLabelText().Contains("NAMES/" + c.bufferName))
            << mainWindow.fileSourceLabel->GetLabelText().utf8_string();
        EXPECT_FALSE(Buffer().empty());
    }
}
