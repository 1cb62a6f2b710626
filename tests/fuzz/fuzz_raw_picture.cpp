// The camera's RAW picture format and the name functions of the file dialogs:
// the input is a RAW file and, read as text, a file name.
#include <algorithm>
#include <cstdint>
#include <string>

#include <wx/image.h>
#include <wx/init.h>
#include <wx/string.h>

#include "fuzz/FuzzCheck.h"
#include "link/DeviceText.h"
#include "pictures/PictureCodec.h"
#include "pictures/PictureState.h"

namespace {

wxString NameOf(const uint8_t* data, size_t size)
{
    return TextFromBytes(reinterpret_cast<const char*>(data), size);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // wxString and wxImage need the base library initialised; no display.
    static wxInitializer init;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    RawHeader h;
    const bool header = ReadRawHeader(data, size, h);
    if (header)
        FUZZ_CHECK(h.bytesPerPixel == 2);

    wxImage image;
    if (DecodeRawPicture(data, size, image)) {
        FUZZ_CHECK(header && image.IsOk());
        FUZZ_CHECK(image.GetWidth() == h.width && image.GetHeight() == h.height);
    }

    const auto lines = TextDumpLines(data, size);
    FUZZ_CHECK(lines.size() <= 20 && lines.size() == std::min<size_t>(20, (size + 49) / 50));
    for (const std::string& line : lines) {
        FUZZ_CHECK(!line.empty() && line.size() <= 50);
        for (char c : line)
            FUZZ_CHECK(c >= 0x20 && c <= 0x7E);
    }

    const wxString name = NameOf(data, size);
    const int type = FormatIndexOfName(name);
    FUZZ_CHECK(type >= -1 && type <= 4);
    if (type >= 0)
        FUZZ_CHECK(name.Find('.') != wxNOT_FOUND);

    const wxString saveName = DefaultSaveName(name);
    FUZZ_CHECK(saveName.Find('.') == wxNOT_FOUND && saveName.length() <= name.length());

    // A name the browse buttons visit is one the program shows as a picture.
    if (IsShownPictureName(name))
        FUZZ_CHECK(type >= FORMAT_BMP && type <= FORMAT_RAW);
    return 0;
}
