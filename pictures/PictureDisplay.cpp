// Showing the picture buffer on the picture panel, and converting it to
// another picture type when it is saved.
#include <wx/dc.h>
#include <wx/font.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include "pictures/PictureCodec.h"
#include "app/MainWindowParts.h"
#include "pictures/PicturePanelView.h"
#include "pictures/PictureState.h"
#include "pictures/ProceduryPlikow.h"
#include "pictures/SafeWrite.h"
#include "pictures/ShownPicture.h"

namespace {

constexpr int DUMP_MARGIN = 5;  // pixels left of and above the dump, and between its lines

// Toolkit image type of a file type index 0..2.
wxBitmapType ImageTypeOf(int type)
{
    switch (type) {
    case FORMAT_BMP: return wxBITMAP_TYPE_BMP;
    case FORMAT_PNG: return wxBITMAP_TYPE_PNG;
    case FORMAT_JPG: return wxBITMAP_TYPE_JPEG;
    default: return wxBITMAP_TYPE_INVALID;
    }
}

// Decodes a BMP, PNG or JPEG file held in memory. A corrupt file only fails:
// the toolkit's complaint would otherwise pop up as a log box. The size in
// the header is checked first: the decoders allocate whatever it announces.
bool DecodeImage(const uint8_t* bytes, int32_t size, int type, wxImage& image)
{
    if (!bytes || size <= 0 || ImageTypeOf(type) == wxBITMAP_TYPE_INVALID)
        return false;
    int64_t width = 0;
    int64_t height = 0;
    if (!ReadPictureSize(bytes, static_cast<size_t>(size), type, width, height) ||
        !PictureSizeDecodable(width, height))
        return false;
    wxLogNull quiet;
    wxMemoryInputStream stream(bytes, static_cast<size_t>(size));
    return image.LoadFile(stream, ImageTypeOf(type)) && image.IsOk();
}

// Draws a picture at (0, 0): unscaled when it is strictly smaller than the
// context in both directions, else shrunk into it with its proportions kept.
// `image` is the same picture as `full`, the source of the scaled copy.
void DrawIntoContext(const wxBitmap& full, const wxImage& image, wxDC& dc)
{
    const wxSize area = dc.GetSize();
    if (full.GetWidth() < area.x && full.GetHeight() < area.y) {
        dc.DrawBitmap(full, 0, 0, true);
        return;
    }
    const wxSize fit = FitInside(full.GetWidth(), full.GetHeight(), area.x, area.y);
    if (fit.x <= 0 || fit.y <= 0)
        return;
    const wxBitmap scaled(image.Scale(fit.x, fit.y, wxIMAGE_QUALITY_NORMAL));
    if (scaled.IsOk())
        dc.DrawBitmap(scaled, 0, 0, true);
}

}  // namespace

int ProceduryPlikow::FormatIndexOfName(const wxString& name)
{
    return ::FormatIndexOfName(name);
}

bool ProceduryPlikow::ShowPicture(const uint8_t* bytes, int32_t size, int type)
{
    BlankPicturePanel();
    // The kept picture belongs to the buffer shown: one that shows nothing must
    // not bring an earlier file's picture back on a resize or a RAW conversion.
    shownPicture.currentPicture = wxBitmap();
    switch (type) {
    case FORMAT_BMP:
    case FORMAT_PNG:
    case FORMAT_JPG:
        break;
    case FORMAT_RAW: {
        PanelCanvas canvas;
        DrawRawPicture(bytes, size, canvas.DC());
        return true;
    }
    case FORMAT_TXT:
        DrawTextDump(bytes, size);
        return true;
    default:
        return false;
    }

    wxImage image;
    if (!DecodeImage(bytes, size, type, image))
        return false;
    const wxBitmap bitmap(image);
    if (!bitmap.IsOk())
        return false;
    shownPicture.currentPicture = bitmap;
    PanelCanvas canvas;
    DrawIntoContext(bitmap, image, canvas.DC());
    return true;
}

bool ProceduryPlikow::DrawRawPicture(const uint8_t* bytes, int32_t size, wxDC& dc)
{
    if (size < 0)
        return false;
    wxImage image;
    if (!DecodeRawPicture(bytes, static_cast<size_t>(size), image))
        return false;
    const wxBitmap bitmap(image);
    if (!bitmap.IsOk())
        return false;
    shownPicture.currentPicture = bitmap;
    DrawIntoContext(bitmap, image, dc);
    return true;
}

void ProceduryPlikow::DrawTextDump(const uint8_t* bytes, int32_t size)
{
    BlankPicturePanel();
    if (size <= 0)
        return;
    PanelCanvas canvas;
    wxDC& dc = canvas.DC();
    dc.SetFont(wxFont(10, wxFONTFAMILY_TELETYPE, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL));
    dc.SetTextForeground(*wxBLACK);
    dc.SetBackgroundMode(wxTRANSPARENT);
    const int step = dc.GetCharHeight() + DUMP_MARGIN;
    const std::vector<std::string> lines = TextDumpLines(bytes, static_cast<size_t>(size));
    for (size_t i = 0; i < lines.size(); ++i)
        dc.DrawText(wxString::FromAscii(lines[i].c_str()), DUMP_MARGIN,
                    DUMP_MARGIN + static_cast<int>(i) * step);
}

void ProceduryPlikow::DrawFitted(const wxBitmap& bitmap, wxDC& dc)
{
    if (!bitmap.IsOk())
        return;
    DrawIntoContext(bitmap, bitmap.ConvertToImage(), dc);
}

bool ProceduryPlikow::ConvertAndWrite(const uint8_t* bytes, int32_t size,
                                      const wxString& outputPath, int sourceType, int targetType,
                                      wxString& writeFailure)
{
    writeFailure.clear();
    wxImage image;
    switch (sourceType) {
    case FORMAT_BMP:
    case FORMAT_PNG:
    case FORMAT_JPG:
        if (!DecodeImage(bytes, size, sourceType, image))
            return false;
        break;
    case FORMAT_RAW:
        // The RAW picture as it was last shown; nothing to convert before that.
        if (!shownPicture.currentPicture.IsOk())
            return false;
        image = shownPicture.currentPicture.ConvertToImage();
        break;
    case FORMAT_TXT:
        DrawTextDump(bytes, size);
        return true;
    default:
        return false;
    }

    switch (targetType) {
    case FORMAT_BMP:
    case FORMAT_PNG:
    case FORMAT_JPG: {
        // Encoded in memory first, so that the toolkit's result is known
        // before the file is touched; then written as any other save.
        std::string encoded;
        if (EncodePicture(image, targetType, encoded, writeFailure))
            WriteFileSafely(outputPath, encoded.data(), encoded.size(), writeFailure);
        return true;
    }
    case FORMAT_TXT:
        return true;
    default:
        return false;
    }
}
