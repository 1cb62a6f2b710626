// Opening a picture file from disk into the buffer and stepping through the
// files of its folder with the previous and next buttons.
#include <iterator>
#include <wx/filefn.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include "pictures/ShownPicture.h"
#include "sim/SimPictures.h"
#include "app/MainWindowParts.h"
#include "pictures/PictureWindowFixture.h"

namespace {

using Z = ZmienneStatyczne;

class OpenBrowseTest : public PictureWindowTest {};

TEST_F(OpenBrowseTest, OpeningAJpgFillsTheBufferAndShowsIt)
{
    pictureState.openFilterIndex = 2;
    const wxString path = SavePicture("IMG01.JPG", Quadrants(40, 30), wxBITMAP_TYPE_JPEG);
    OpenThroughDialog(path, 2);

    ASSERT_EQ(prompt.fileRequests.size(), 1u);
    const FilePromptRequest& asked = prompt.fileRequests[0];
    EXPECT_EQ(asked.title, wxString::FromUTF8("Wybór pliku do otwarcia"));
    EXPECT_EQ(asked.directory, Z::appDirectory);  // nothing remembered yet
    EXPECT_EQ(asked.wildcard, FILE_FILTER);
    EXPECT_EQ(asked.filterIndex, 2);
    EXPECT_FALSE(asked.save);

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
              wxString::FromUTF8("żródło pliku: ") + path);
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
// wrapping at both ends; other files and folders are not visited.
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
    EXPECT_EQ(Z::bufferFolder + Z::bufferFileName, before);
    Click(frame->m_previousFileButton);
    EXPECT_EQ(Z::bufferFolder + Z::bufferFileName, third);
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
    OpenThroughDialog(first, 1);
    ASSERT_EQ(Z::siblingFiles.GetCount(), 2u);

    FilePromptAnswer cancelled;  // the chooser shows no file when cancelled
    prompt.fileReplies.push_back({false, cancelled});
    Click(frame->m_openFileButton);
    EXPECT_TRUE(Z::siblingFiles.IsEmpty());
    EXPECT_EQ(pictureState.siblingIndex, -1);
    EXPECT_EQ(pictureState.openFilterIndex, 1);  // unchanged by a cancel

    Click(frame->m_nextFileButton);
    EXPECT_EQ(Z::bufferFolder + Z::bufferFileName, first);
    EXPECT_EQ(pictureState.bufferSize, static_cast<int32_t>(ReadBytes(first).size()));
}

// A file that cannot be read empties the buffer instead of keeping the old
// one under the new name; a file of unknown type is read but not shown.
TEST_F(OpenBrowseTest, UnreadableAndUnknownFiles)
{
    const wxString picture = SavePicture("P.bmp", Quadrants(20, 20), wxBITMAP_TYPE_BMP);
    OpenThroughDialog(picture);
    ASSERT_GT(pictureState.bufferSize, 0);

    ProceduryPlikow().OpenLocalFile(PathOf("missing.bmp"));
    EXPECT_EQ(pictureState.bufferSize, 0);
    EXPECT_FALSE(pictureState.pictureData);
    EXPECT_TRUE(Z::bufferFileName.empty());
    EXPECT_EQ(mainWindow.fileSourceLabel->GetLabelText(), wxString::FromUTF8("żródło pliku: "));

    wxMkdir(PathOf("folder.bmp"));
    ProceduryPlikow().OpenLocalFile(PathOf("folder.bmp"));
    EXPECT_EQ(pictureState.bufferSize, 0);

    WriteBytes(PathOf("data.xyz"), "12345");
    BlankPicturePanel();
    ProceduryPlikow().OpenLocalFile(PathOf("data.xyz"));
    EXPECT_EQ(pictureState.bufferSize, 5);
    EXPECT_EQ(Z::bufferFileName, "/data.xyz");
    EXPECT_EQ(PixelAt(PanelShows(), 10, 10), Background());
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
