// Card paths and names travel as bytes. The camera's own files are usually
// UTF-8, but a card written by another device may hold names in any 8-bit
// code page; the camera finds a file only by its exact bytes. So the program
// keeps a card name as a wxString that gives back exactly the bytes it was
// read from (CardText / CardBytes), and shows it to the user through
// ShownCardText.
#pragma once

#include <string>
#include <wx/string.h>

// Camera bytes as the text the program keeps (tree node paths, the buffer's
// file name and folder). Well-formed UTF-8 is read as UTF-8; every other byte
// becomes the private-use character U+100000 + byte (the bytes of a UTF-8
// sequence that itself names such a character are kept the same way), so
// CardBytes(CardText(b)) == b for any bytes b.
wxString CardText(const std::string& bytes);

// The kept text back to the bytes sent to the camera: the private-use
// characters U+100080..U+1000FF give their byte, everything else is UTF-8.
// For a text without such characters this is its plain UTF-8 form.
std::string CardBytes(const wxString& text);

// Camera bytes as shown on screen: UTF-8, or byte for byte (Latin-1) when
// they are not well-formed UTF-8.
wxString ShownCardText(const std::string& bytes);
