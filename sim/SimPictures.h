// Pictures the camera makes: drawn scenes, JPG/BMP encoding to bytes, and the
// camera's RAW format (text header with "e= b= w= h=", then big-endian RGB 5-6-5).
#pragma once

#include <string>

#include <wx/image.h>

namespace tevo3sim {

// Registers the JPEG and BMP handlers once; call from the thread that starts the camera.
void EnsureImageHandlers();

// A test scene: a gradient with a sun, a house and a stripe; `variant` picks
// colours (0..3) and `dark` darkens it like a night shot.
wxImage DrawScene(int width, int height, int variant, bool dark = false);

// The image's file bytes in `type` (wxBITMAP_TYPE_JPEG or wxBITMAP_TYPE_BMP); "" on failure.
std::string EncodeImage(const wxImage& image, wxBitmapType type);
// A JPEG of exactly `bytes` bytes: the picture shrunk until it fits, then
// padded with zeros after its end marker (cut when even the smallest is larger).
std::string JpegOfSize(const wxImage& image, size_t bytes);

std::string EncodeRaw(const wxImage& image);
// Decodes a RAW file; false when a key is missing, b is not 2 or the data is short.
bool DecodeRaw(const std::string& bytes, wxImage& image);

}  // namespace tevo3sim
