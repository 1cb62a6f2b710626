// A BMP, PNG or JPEG file from the card or the disk, shown the way the
// picture display does: the size its header announces is read first and a
// picture too large is refused; only then does the toolkit's decoder run.
// The decoder allocates whatever size it finds, so the size read must be the
// one the decoder finds (checked on every decoded picture) and the memory
// limit of the run catches a decoder that allocates beyond it.
#include <cstdint>

#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include "fuzz/FuzzCheck.h"
#include "pictures/PictureCodec.h"

namespace {

const wxBitmapType TYPES[] = {wxBITMAP_TYPE_BMP, wxBITMAP_TYPE_PNG, wxBITMAP_TYPE_JPEG};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static wxInitializer init;
    wxInitAllImageHandlers();
    wxLog::EnableLogging(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    // The type the file is taken for: the first byte's choice, so that one
    // input can be tried as every type.
    const int type = data[0] % 3;
    ++data;
    --size;

    int64_t width = -1, height = -1;
    if (!ReadPictureSize(data, size, type, width, height))
        return 0;
    FUZZ_CHECK(height >= 0);
    if (!PictureSizeDecodable(width, height))
        return 0;
    FUZZ_CHECK(width > 0 && height > 0 && width * height <= 64 * 1024 * 1024);

    wxMemoryInputStream stream(data, size);
    wxImage image;
    if (image.LoadFile(stream, TYPES[type]) && image.IsOk())
        FUZZ_CHECK(image.GetWidth() == width && image.GetHeight() == height);
    return 0;
}
