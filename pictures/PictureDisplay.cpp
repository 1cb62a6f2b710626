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
#include "pictures/PictureZoom.h"
#include "pictures/ProceduryPlikow.h"
#include "pictures/SafeWrite.h"
#include "pictures/ShownPicture.h"
#include "link/Translation.h"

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

const char* const EMPTY_FILE = wxTRANSLATE("plik jest pusty (0 bajtów)");
const char* const UNKNOWN_TYPE = wxTRANSLATE("nieznany typ pliku (pokazywane są BMP, PNG, JPG i RAW)");
const char* const NOT_OF_ITS_TYPE = wxTRANSLATE("to nie jest obraz %s");
const char* const TOO_LARGE = wxTRANSLATE("obraz %lld×%lld px jest za duży do pokazania");
const char* const DAMAGED = wxTRANSLATE("obraz %s jest uszkodzony lub niepełny");

wxString TypeName(int type)
{
    static const char* const names[] = {"BMP", "PNG", "JPG", "RAW", "TXT"};
    return type >= 0 && type < int(sizeof names / sizeof *names) ? names[type] : "";
}

// Decodes a BMP, PNG or JPEG file held in memory. A corrupt file only fails,
// with the reason in `why`: the toolkit's complaint would otherwise pop up as
// a log box. The size in the header is checked first: the decoders allocate
// whatever it announces.
bool DecodeImage(const uint8_t* bytes, int32_t size, int type, wxImage& image, wxString& why)
{
    if (!bytes || size <= 0) {
        why = T(EMPTY_FILE);
        return false;
    }
    int64_t width = 0;
    int64_t height = 0;
    if (!ReadPictureSize(bytes, static_cast<size_t>(size), type, width, height)) {
        why = wxString::Format(T(NOT_OF_ITS_TYPE), TypeName(type));
        return false;
    }
    if (!PictureSizeDecodable(width, height)) {
        why = wxString::Format(T(TOO_LARGE), static_cast<long long>(width), static_cast<long long>(height));
        return false;
    }
    wxLogNull quiet;
    wxMemoryInputStream stream(bytes, static_cast<size_t>(size));
    if (image.LoadFile(stream, ImageTypeOf(type)) && image.IsOk())
        return true;
    why = wxString::Format(T(DAMAGED), TypeName(type));
    return false;
}

// Why a RAW file did not decode.
wxString RawProblem(const uint8_t* bytes, int32_t size)
{
    RawHeader header;
    if (!bytes || size <= 0)
        return T(EMPTY_FILE);
    if (!ReadRawHeader(bytes, static_cast<size_t>(size), header))
        return wxString::Format(T(NOT_OF_ITS_TYPE), TypeName(FORMAT_RAW));
    if (header.width > 0 && header.height > 0)
        return wxString::Format(T(TOO_LARGE), static_cast<long long>(header.width),
                                static_cast<long long>(header.height));
    return wxString::Format(T(DAMAGED), TypeName(FORMAT_RAW));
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
    shownPicture.notShownWhy.clear();
    switch (type) {
    case FORMAT_BMP:
    case FORMAT_PNG:
    case FORMAT_JPG:
        break;
    case FORMAT_RAW: {
        {
            PanelCanvas canvas;
            if (!DrawRawPicture(bytes, size, canvas.DC())) {
                shownPicture.notShownWhy = RawProblem(bytes, size);
                return true;
            }
        }
        PictureShownFitted();
        return true;
    }
    case FORMAT_TXT:
        DrawTextDump(bytes, size);
        return true;
    default:
        shownPicture.notShownWhy = T(UNKNOWN_TYPE);
        return false;
    }

    wxImage image;
    if (!DecodeImage(bytes, size, type, image, shownPicture.notShownWhy))
        return false;
    const wxBitmap bitmap(image);
    if (!bitmap.IsOk()) {
        shownPicture.notShownWhy = wxString::Format(T(DAMAGED), TypeName(type));
        return false;
    }
    shownPicture.currentPicture = bitmap;
    {
        PanelCanvas canvas;
        DrawIntoContext(bitmap, image, canvas.DC());
    }
    PictureShownFitted();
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
    case FORMAT_JPG: {
        wxString notDecoded;
        if (!DecodeImage(bytes, size, sourceType, image, notDecoded))
            return false;
        break;
    }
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
