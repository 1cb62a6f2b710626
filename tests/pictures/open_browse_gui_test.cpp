// Opening a picture file from disk into the buffer and stepping through the
// files of its folder with the previous and next buttons.
#include <iterator>
#include <wx/filefn.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include "pictures/PanelNote.h"
#include "pictures/ShownPicture.h"
#include "sim/SimPictures.h"
#include "app/MainWindowParts.h"
#include "pictures/PictureWindowFixture.h"

namespace {

using Z = ZmienneStatyczne;

class OpenBrowseTest : public PictureWindowTest {};

// The open dialog starts on all pictures, or on the filter last chosen; a
// file type's filter is remembered as that type too.
TEST_F(OpenBrowseTest, OpeningAJpgFillsTheBufferAndShowsIt)
{
    EXPECT_EQ(pictureState.openDialogFilter, 0);
    pictureState.openDialogFilter = 2;
    const wxString path = SavePicture("IMG01.JPG", Quadrants(40, 30), wxBITMAP_TYPE_JPEG);
    OpenThroughDialog(path, 3);

    ASSERT_EQ(prompt.fileRequests.size(), 1u);
    const FilePromptRequest& asked = prompt.fileRequests[0];
    EXPECT_EQ(asked.title, wxString::FromUTF8("Wybór pliku do otwarcia"));
    EXPECT_EQ(asked.directory, Z::appDirectory);  // nothing remembered yet
    // Each pattern of either case: the camera names its files in capitals.
    EXPECT_EQ(asked.wildcard, "Wszystkie obrazy|*.[bB][mM][pP];*.[pP][nN][gG];*.[jJ][pP][gG];*.[rR][aA][wW]|"
                              "obraz BMP (*.bmp)|*.[bB][mM][pP]|obraz PNG (*.png)|*.[pP][nN][gG]|"
                              "obraz JPG (*.jpg)|*.[jJ][pP][gG]|format RAW (*.raw)|*.[rR][aA][wW]|"
                              "format dowolny (*.*)|*.*");
    EXPECT_EQ(asked.filterIndex, 2);
    EXPECT_FALSE(asked.save);
    EXPECT_EQ(pictureState.openDialogFilter, 3);
    EXPECT_EQ(pictureState.openFilterIndex, FORMAT_JPG);

    const std::string bytes = ReadBytes(path);
    ASSERT_EQ(pictureState.bufferSize, static_cast<int32_t>(bytes.size()));
    EXPECT_EQ(
        std::string(reinterpret_cast<const char*>(pictureState.pictureData.get()), bytes.size()),
        bytes);
    EXPECT_EQ(Z::bufferFolder, wxString::FromUTF8(dir.Path()));
    EXPECT_EQ(Z::bufferFileName, "/IMG01.JPG");
    EXPECT_EQ(Z::bufferFolder + Z::bufferFileName, path);
    EXPECT_EQ(Z::openFolder, wxString::FromUTF8(dir.Path()));
    EXPECT_EQ(mainWindow.fileSourceLabel->GetLabelText(),
              wxString::FromUTF8("źródło pliku: ") + path);
    EXPECT_EQ(mainWindow.bufferedSizeCtrl->GetValue(),
              wxString::Format("%d", pictureState.bufferSize));
    EXPECT_EQ(mainWindow.transferSizeCtrl->GetValue(), "0");

    // Smaller than the panel: drawn unscaled at the top left.
    const wxImage shown = PanelShows();
    EXPECT_TRUE(Near(PixelAt(shown, 10, 7), *wxRED, 24));
    EXPECT_TRUE(Near(PixelAt(shown, 30, 7), *wxGREEN, 24));
    EXPECT_TRUE(Near(PixelAt(shown, 10, 22), *wxBLUE, 24));
    EXPECT_TRUE(Near(PixelAt(shown, 30, 22), *wxWHITE, 24));
    EXPECT_EQ(PixelAt(shown, 60, 60), Background());
    EXPECT_EQ(shownPicture.currentPicture.GetSize(), wxSize(40, 30));
}

// Next and previous cycle through the pictures of the opened file's folder,
// of every type the program shows, in name order without regard to case,
// wrapping at both ends (a first step past an end only says so); other files
// and folders are not visited.
TEST_F(OpenBrowseTest, NextAndPreviousCycleThroughTheSiblingsAndWrap)
{
    const wxString first = SavePicture("IMG01.JPG", Quadrants(40, 30), wxBITMAP_TYPE_JPEG);
    const wxString second = SavePicture("img02.jpg", Quadrants(60, 20), wxBITMAP_TYPE_JPEG);
    const wxString third = SavePicture("Kwiat.png", Quadrants(10, 10), wxBITMAP_TYPE_PNG);
    const wxString before = SavePicture("b.BMP", Quadrants(20, 10), wxBITMAP_TYPE_BMP);
    WriteBytes(PathOf("NOTES.TXT"), "not a picture");
    wxMkdir(PathOf("SUB.JPG"));  // a folder is no picture
    OpenThroughDialog(first, 2);

    const wxString order[] = {before, first, second, third};
    ASSERT_EQ(Z::siblingFiles.GetCount(), std::size(order));
    for (size_t i = 0; i < std::size(order); ++i)
        EXPECT_EQ(Z::siblingFiles[i], order[i]) << i;
    EXPECT_EQ(Z::siblingFiles[pictureState.siblingIndex], first);

    Click(frame->m_nextFileButton);
    EXPECT_EQ(Z::bufferFolder + Z::bufferFileName, second);
    EXPECT_EQ(shownPicture.currentPicture.GetSize(), wxSize(60, 20));
    EXPECT_EQ(pictureState.bufferSize, static_cast<int32_t>(ReadBytes(second).size()));
    Click(frame->m_nextFileButton);
    EXPECT_EQ(Z::bufferFolder + Z::bufferFileName, third);
    EXPECT_EQ(shownPicture.currentPicture.GetSize(), wxSize(10, 10));
    Click(frame->m_nextFileButton);
    EXPECT_EQ(Z::bufferFolder + Z::bufferFileName, third);
    Click(frame->m_nextFileButton);
    EXPECT_EQ(Z::bufferFolder + Z::bufferFileName, before);
    Click(frame->m_previousFileButton);
    EXPECT_EQ(Z::bufferFolder + Z::bufferFileName, before);
    Click(frame->m_previousFileButton);
    EXPECT_EQ(Z::bufferFolder + Z::bufferFileName, third);
    Click(frame->m_nextFileButton);
    Click(frame->m_nextFileButton);
    Click(frame->m_nextFileButton);
    EXPECT_EQ(Z::bufferFolder + Z::bufferFileName, first);
    EXPECT_EQ(shownPicture.currentPicture.GetSize(), wxSize(40, 30));
}

// A cancelled dialog forgets the folder: browsing does nothing until a file
// has been opened again, and the buffer keeps what it held.
TEST_F(OpenBrowseTest, CancelledDialogStopsBrowsing)
{
    const wxString first = SavePicture("A1.png", Quadrants(20, 20), wxBITMAP_TYPE_PNG);
    SavePicture("A2.png", Quadrants(20, 20), wxBITMAP_TYPE_PNG);
    OpenThroughDialog(first, 2);
    ASSERT_EQ(Z::siblingFiles.GetCount(), 2u);

    FilePromptAnswer cancelled;  // the chooser shows no file when cancelled
    prompt.fileReplies.push_back({false, cancelled});
    Click(frame->m_openFileButton);
    EXPECT_TRUE(Z::siblingFiles.IsEmpty());
    EXPECT_EQ(pictureState.siblingIndex, -1);
    EXPECT_EQ(pictureState.openDialogFilter, 2);  // unchanged by a cancel
    EXPECT_EQ(pictureState.openFilterIndex, FORMAT_PNG);

    Click(frame->m_nextFileButton);
    EXPECT_EQ(Z::bufferFolder + Z::bufferFileName, first);
    EXPECT_EQ(pictureState.bufferSize, static_cast<int32_t>(ReadBytes(first).size()));
}

// A file that cannot be read empties the buffer instead of keeping the old
// one under the new name; a file that is read but cannot be shown stays in
// the buffer. Either way the panel and the transfer line say why.
TEST_F(OpenBrowseTest, UnreadableAndUnshownFilesSayWhy)
{
    wxMkdir(PathOf("folder.bmp"));
    WriteBytes(PathOf("data.xyz"), "12345");
    WriteBytes(PathOf("empty.jpg"), "");
    SavePicture("png.jpg", Quadrants(8, 8), wxBITMAP_TYPE_PNG);
    std::string cut = ReadBytes(SavePicture("cut.png", Quadrants(8, 8), wxBITMAP_TYPE_PNG));
    cut.resize(cut.size() / 2 + 20);
    WriteBytes(PathOf("cut.png"), cut);
    const std::string huge = "TEVO RAW b=2 e=64 w=999999 h=999999";
    WriteBytes(PathOf("huge.raw"), huge + std::string(64 - huge.size(), ' '));
    WriteBytes(PathOf("pixels.raw"), std::string(200, '\x11'));
    const char* const savable = "\nPlik jest w buforze; można go zapisać.";
    const struct {
        const char* name;
        bool kept;  // the file is in the buffer
        std::string said;
    } cases[] = {
        {"missing.bmp", false, "Nie można otworzyć pliku: " + PathOf("missing.bmp").utf8_string() + ": nie ma takiego pliku"},
        {"folder.bmp", false, "Nie można otworzyć pliku: " + PathOf("folder.bmp").utf8_string() + ": to nie jest zwykły plik"},
        {"data.xyz", true, std::string("Nie można pokazać pliku: nieznany typ pliku (pokazywane są BMP, PNG, JPG i RAW)") + savable},
        {"empty.jpg", true, "Nie można pokazać pliku: plik jest pusty (0 bajtów)"},
        {"png.jpg", true, std::string("Nie można pokazać pliku: to nie jest obraz JPG") + savable},
        {"cut.png", true, std::string("Nie można pokazać pliku: obraz PNG jest uszkodzony lub niepełny") + savable},
        {"huge.raw", true, std::string("Nie można pokazać pliku: obraz 999999×999999 px jest za duży do pokazania") + savable},
        {"pixels.raw", true, std::string("Nie można pokazać pliku: to nie jest obraz RAW") + savable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const wxString path = PathOf(c.name);
        ProceduryPlikow().OpenLocalFile(path);
        const wxString said = wxString::FromUTF8(c.said);
        EXPECT_EQ(PanelNoteText(), said);
        EXPECT_EQ(mainWindow.transferProgressLabel->GetLabel(), said.BeforeFirst('\n'));
        EXPECT_FALSE(shownPicture.currentPicture.IsOk());
        if (!c.kept) {
            EXPECT_FALSE(pictureState.pictureData);
            EXPECT_TRUE(Z::bufferFileName.empty());
            EXPECT_EQ(mainWindow.fileSourceLabel->GetLabelText(), wxString::FromUTF8("źródło pliku: "));
        } else {
            const std::string bytes = ReadBytes(path);
            ASSERT_EQ(pictureState.bufferSize, int32_t(bytes.size()));
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(pictureState.pictureData.get()), bytes.size()), bytes);
            EXPECT_EQ(Z::bufferFolder + Z::bufferFileName, path);
        }
    }
    // A note that stands for a file not shown is written again on a resize.
    const wxImage before = PanelShows();
    frame->SetSize(frame->GetSize() + wxSize(40, 30));
    ASSERT_TRUE(WaitFor([&] { return PanelShows().GetSize() != before.GetSize(); }, 3000));
    Pump(50);
    const wxImage after = PanelShows();
    int written = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 200; ++x)
            written += PixelAt(after, x, y) != Background();
    EXPECT_GT(written, 50) << "the note is gone";

    // The next file shown takes both away.
    const wxString good = SavePicture("good.png", Quadrants(20, 20), wxBITMAP_TYPE_PNG);
    ProceduryPlikow().OpenLocalFile(good);
    EXPECT_EQ(PanelNoteText(), "");
    EXPECT_EQ(mainWindow.transferProgressLabel->GetLabel().Strip(wxString::both), "");
    EXPECT_EQ(shownPicture.currentPicture.GetSize(), wxSize(20, 20));
}

// A picture named on the command line: without a camera the photo page comes
// up with the file shown (a RAW picture of the camera too), no box, the card
// parts locked, and the browse buttons going through the file's folder.
TEST_F(OpenBrowseTest, AFileNamedAtStartIsShownWithoutACamera)
{
    const wxString raw = PathOf("IMG00004.RAW");
    WriteBytes(raw, tevo3sim::EncodeRaw(Quadrants(40, 30)));
    const wxString jpg = SavePicture("IMG00005.jpg", Quadrants(60, 20), wxBITMAP_TYPE_JPEG);
    mainWindow.notebookCtrl->ChangeSelection(0);

    UnexpectedDialogGuard noBox;
    frame->ShowPictureFile(raw);
    Pump(50);
    EXPECT_EQ(mainWindow.notebookCtrl->GetSelection(), 1);
    EXPECT_EQ(Z::bufferFolder + Z::bufferFileName, raw);
    EXPECT_EQ(pictureState.bufferSize, static_cast<int32_t>(ReadBytes(raw).size()));
    EXPECT_EQ(shownPicture.currentPicture.GetSize(), wxSize(40, 30));
    EXPECT_TRUE(Near(PixelAt(PanelShows(), 10, 7), *wxRED, 24));
    EXPECT_FALSE(mainWindow.takePhotoButton->IsEnabled());
    EXPECT_FALSE(mainWindow.cardTree->IsEnabled());
    for (wxWindow* button : {frame->m_openFileButton, frame->m_saveFileButton, frame->m_nextFileButton})
        EXPECT_TRUE(button->IsEnabled());

    Click(frame->m_nextFileButton);
    EXPECT_EQ(Z::bufferFolder + Z::bufferFileName, jpg);
    EXPECT_EQ(shownPicture.currentPicture.GetSize(), wxSize(60, 20));
}

}  // namespace
