// Pictures that come from the camera end up on the picture panel: a photo is
// downloaded and shown fitted, a RAW file fetched as RAW is decoded by us.
#include <wx/image.h>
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
