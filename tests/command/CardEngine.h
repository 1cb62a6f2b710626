// The engine connected to the simulated camera with the photo page's
// settings read, as the window has it after FOTO, with helpers to run the
// card operations the window's handlers start and to read the card and the
// picture buffer.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "command/CardText.h"
#include "command/TrybPolecen.h"
#include "link/MessageCatalogue.h"
#include "link/ProceduryOgolne.h"
#include "link/SharedState.h"
#include "pictures/CardListing.h"
#include "pictures/PictureState.h"
#include "support/EngineTest.h"

using Frames = std::vector<std::string>;

class CardEngineTest : public EngineTest {
protected:
    // Connects and shows the photo page; the requests seen start after.
    void Open()
    {
        ASSERT_NO_FATAL_FAILURE(Connect());
        const size_t before = view.photoSettings.size();
        ProceduryOgolne().OnPhotoPageShown(1);
        ASSERT_TRUE(Until([&] { return view.photoSettings.size() > before && Idle(); })) << Calls();
        ClearSent();
    }

    // Open(), then the root and /DCIM/ listed; the requests seen start after.
    void OpenWithDcimListed()
    {
        ASSERT_NO_FATAL_FAILURE(Open());
        ASSERT_NO_FATAL_FAILURE(List("/"));
        ASSERT_NO_FATAL_FAILURE(List("/DCIM/"));
        ClearSent();
    }

    // Runs the engine until the running list has ended.
    bool Done() { return Until([] { return Idle(); }); }

    // Lists the folder `path` (camera bytes) as a double-click on its node
    // does and waits for the listing to end.
    void List(const std::string& path)
    {
        TrybPolecen().ListCardFolder(CardText(path));
        ASSERT_TRUE(Done()) << "listing " << path << "\n" << Calls();
    }

    // Fetches the card file `path` as a double-click on its node does, with
    // the RAW form `raw`; Yes to the question that comes first when the
    // picture in the buffer came from the camera and was not saved.
    void Fetch(const std::string& path, int raw = RAW_IMPORT_NONE)
    {
        view.answers[MSG_CONFIRM_DISCARD_PICTURE] = ANSWER_YES;
        TrybPolecen().FetchCardFile(CardText(path), raw);
    }

    // Makes the demo card in the test's folder before the camera starts, so
    // that a test can change it first; the camera of Open() serves it.
    void MakeCard()
    {
        simOptions.cardDir = tevo3sim::MakeDemoCard(Folder() + "/card");
        ASSERT_FALSE(simOptions.cardDir.empty());
    }

    std::string CardDir() const { return simOptions.cardDir.empty() ? camera->CardDir() : simOptions.cardDir; }

    std::string CardFile(const std::string& path) const
    {
        std::ifstream in(CardDir() + path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    void WriteCardFile(const std::string& path, const std::string& bytes) const
    {
        std::ofstream(CardDir() + path, std::ios::binary) << bytes;
    }

    static std::string Buffer()
    {
        if (!pictureState.pictureData || pictureState.bufferSize <= 0)
            return std::string();
        return std::string(reinterpret_cast<const char*>(pictureState.pictureData.get()),
                           size_t(pictureState.bufferSize));
    }

    // The frames sent since ClearSent(), the sequence character blanked out
    // ("$_D0\r").
    Frames SentFrames() const
    {
        Frames out = SentToCamera();
        for (std::string& f : out)
            if (f.size() > 1 && f[0] == '$')
                f[1] = '_';
        return out;
    }

    // The paths of the entries of the listed folder `path`, in the camera's order.
    static std::vector<std::string> Listed(const std::string& path)
    {
        std::vector<std::string> out;
        if (const CardFolder* folder = cardListing.Folder(path))
            for (const CardEntry& e : folder->entries)
                out.push_back(e.path);
        return out;
    }

    // The text of the last question or note, as its box shows it.
    wxString LastAsked() const
    {
        const std::vector<wxString> texts = view.TextsAsked();
        return texts.empty() ? wxString() : texts.back();
    }
};
