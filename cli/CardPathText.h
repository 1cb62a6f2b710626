// Card paths on the command line and in the client's output. A card name is
// the camera's bytes, which need not be valid UTF-8: a byte that is not part
// of a valid UTF-8 sequence is written "\xNN" and a backslash "\\", so that
// every path prints as text (plain and JSON alike) and reads back to the same
// bytes.
#pragma once

#include <string>

// The printable form of the card bytes `bytes`.
std::string EscapeCardPath(const std::string& bytes);

// The card bytes of the printable form `text`; false for a lone backslash
// or a "\x" without two hex digits (nothing else is escaped).
bool UnescapeCardPath(const std::string& text, std::string& bytes);
