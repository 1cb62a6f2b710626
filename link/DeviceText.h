// Bytes from outside the program (the camera's answers, the settings file) as
// screen text. The toolkit's UTF-8 reading takes some byte sequences that are
// not UTF-8 (code points above U+10FFFF, overlong forms); a string made from
// them cannot be written back as UTF-8 (the toolkit asserts and gives
// nothing), so such bytes must not be read as UTF-8.
#pragma once

#include <cstddef>
#include <wx/string.h>

// True when the bytes are well-formed UTF-8: no overlong forms, no
// surrogates, nothing above U+10FFFF, no truncated sequence.
bool IsWellFormedUtf8(const char* bytes, size_t length);

// The bytes read as UTF-8 when they are well-formed, otherwise byte for byte.
wxString TextFromBytes(const char* bytes, size_t length);
