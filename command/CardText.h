// Card paths and names travel as bytes (UTF-8 on the camera's side) and are
// shown as wxString; these are the two conversions at that boundary.
#pragma once

#include <string>
#include <wx/string.h>

#include "link/DeviceText.h"

// Camera bytes as screen text: UTF-8, or byte for byte when not valid UTF-8.
inline wxString CardText(const std::string& bytes)
{
    return TextFromBytes(bytes.data(), bytes.size());
}

// Screen text back to the bytes sent to the camera (UTF-8).
inline std::string CardBytes(const wxString& text)
{
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return std::string(utf8.data(), utf8.length());
}
