// Pictures that come from the camera end up on the picture panel: a photo is
// downloaded and shown fitted, a RAW file fetched as RAW is decoded by us.
#include <ctime>

#include <sys/time.h>

#include <wx/image.h>
#include <wx/tooltip.h>
#include <wx/treectrl.h>
#include <wx/uiaction.h>
#include <wx/mstream.h>

#include "command/CardFixture.h"
#include "app/MainWindowParts.h"
#include "pictures/ShownPicture.h"
#include "pictures/PictureCodec.h"
#include "pictures/PicturePanelView.h"

namespace {

using Z = ZmienneStatyczne;

wxImage DecodeJpeg(const std::string& bytes)
{
    wxMemoryInputStream in(bytes.data(), bytes.size());
    wxImage image;
    image.LoadFile(in, wxBITMAP_TYPE_JPEG);
    return image;
}

bool SamePixel(const wxImage& a, int ax, int ay, const wxImage& b, int bx, int by, int tolerance)
{
    return std::abs(a.GetRed(ax, ay) - b.GetRed(bx, by)) <= tolerance &&
           std::abs(a.GetGreen(ax, ay) - b.GetGreen(bx, by)) <= tolerance &&
           std::abs(a.GetBlue(ax, ay) - b.GetBlue(bx, by)) <= tolerance;
}

class CameraPicturesTest : public CardFrameTest {};

// A photo larger than the panel is kept at full size in currentPicture and
// drawn shrunk to the panel with its proportions kept.
TEST_F(CameraPicturesTest, PhotoIsDownloadedAndShownFitted)
{
    Open();
    mainWindow.photoModeChoice->SetSelection(0);
    Click(PhotoButton(0));
    ASSERT_TRUE(WaitDone());
    ASSERT_FALSE(Z::bufferFileName.empty());

    const wxImage photo = DecodeJpeg(Buffer());
    ASSERT_TRUE(photo.IsOk());
    ASSERT_TRUE(shownPicture.currentPicture.IsOk());
    EXPECT_EQ(shownPicture.currentPicture.GetSize(), photo.GetSize());

    const wxImage shown = PicturePanelImage().ConvertToImage();
    const wxSize fitted = FitInside(photo.GetWidth(), photo.GetHeight(), shown.GetWidth(), shown.GetHeight());
    ASSERT_GT(fitted.x, 0);
    // The centre of the drawn picture shows the photo's centre.
    EXPECT_TRUE(SamePixel(shown, fitted.x / 2, fitted.y / 2, photo, photo.GetWidth() / 2,
                          photo.GetHeight() / 2, 40));
}

TEST_F(CameraPicturesTest, RawFileFetchedAsRawIsDecodedAndShown)
{
    Open();
    List("/");
    List("/DCIM/");
    const wxTreeItemId raw = Node("/DCIM/IMG00004.RAW");
    ASSERT_TRUE(raw.IsOk());
    SelectOnlyCardNode(raw);
    mainWindow.cardTree->Refresh();
    ASSERT_TRUE(WaitFor([] { return mainWindow.rawImportRadio->IsEnabled(); }, 3000));
    mainWindow.rawImportRadio->SetSelection(3);
    ClearSent();
    Activate(raw);
    ASSERT_TRUE(WaitDone());

    EXPECT_EQ(SentFrames()[1], "$_D22\rDCIM/IMG00004.RAW -RAW");
    const std::string card = CardFile("/DCIM/IMG00004.RAW");
    EXPECT_EQ(Buffer(), card);
    wxImage expected;
    ASSERT_TRUE(DecodeRawPicture(reinterpret_cast<const uint8_t*>(card.data()), card.size(), expected));
    ASSERT_TRUE(shownPicture.currentPicture.IsOk());
    const wxImage decoded = shownPicture.currentPicture.ConvertToImage();
    ASSERT_EQ(decoded.GetSize(), expected.GetSize());
    for (int y = 0; y < expected.GetHeight(); y += 7)
        for (int x = 0; x < expected.GetWidth(); x += 7)
            ASSERT_TRUE(SamePixel(decoded, x, y, expected, x, y, 0)) << x << "," << y;
    const wxImage shown = PicturePanelImage().ConvertToImage();
    EXPECT_TRUE(SamePixel(shown, 1, 1, expected, 1, 1, 0));
}

}  // namespace

// A file node's tooltip gives what its row cannot: the size in the window's
// usual form and in bytes, and the time on the next line; the row keeps the
// camera's short form ("15k0"). A folder has none. Shown as the pointer
// rests on the row.
TEST_F(CameraPicturesTest, FileNodeToolTipGivesTheSizeInBytesAndTheTime)
{
    Open();
    WriteCardFile("/DCIM/BIG.JPG", std::string(15053, 'x'));
    std::tm when{};
    when.tm_year = 2009 - 1900;
    when.tm_mon = 4;
    when.tm_mday = 11;
    when.tm_hour = 12;
    when.tm_min = 34;
    when.tm_sec = 56;
    when.tm_isdst = -1;
    const std::time_t stamp = std::mktime(&when);
    const timeval times[2] = {{stamp, 0}, {stamp, 0}};
    ASSERT_EQ(utimes((camera->CardDir() + "/DCIM/BIG.JPG").c_str(), times), 0);
    List("/");
    List("/DCIM/");

    wxTreeCtrl* tree = mainWindow.cardTree;
    const wxTreeItemId file = Node("/DCIM/BIG.JPG");
    ASSERT_TRUE(file.IsOk());
    EXPECT_TRUE(tree->GetItemText(file).Contains("15k0")) << tree->GetItemText(file).utf8_string();
    const auto tipOf = [&](const wxTreeItemId& item) {
        tree->EnsureVisible(item);
        Pump(50);
        wxRect row;
        EXPECT_TRUE(tree->GetBoundingRect(item, row, true));
        wxUIActionSimulator pointer;
        pointer.MouseMove(tree->ClientToScreen(row.GetPosition() + wxPoint(row.width / 2, row.height / 2)));
        Pump(150);
        return tree->GetToolTip() ? tree->GetToolTip()->GetTip() : wxString();
    };
    EXPECT_EQ(tipOf(file), wxString::FromUTF8("15.1 kB (15053 bajtów)\n2009-05-11 12:34:56"));
    EXPECT_EQ(tipOf(Node("/DCIM/")), "");
}
