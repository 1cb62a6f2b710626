// Plain functions behind the picture buffer's display and the file dialogs:
// file types from names, fitting a picture into a panel, the camera's RAW
// format, the text dump of non-picture files, encoding a picture for a file
// and the names the dialogs use. No window, no shared state: everything here
// works on its arguments only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>
#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/string.h>

#include "pictures/FileTypes.h"


// Size of a width x height picture shrunk into a panel with its proportions
// kept; never enlarged. Truncates toward zero. Zero or negative sizes give a
// result clipped to the panel without dividing by zero.
wxSize FitInside(int width, int height, int panelWidth, int panelHeight);

// The four numbers of a RAW file's header.
struct RawHeader {
    int64_t offset = 0;         // "e=": byte offset of the pixel data
    int64_t bytesPerPixel = 0;  // "b=": only 2 is supported
    int64_t width = 0;          // "w=": pixels per row
    int64_t height = 0;         // "h=": rows
};

// Finds "e=", "b=", "w=" and "h=" by their first occurrence anywhere in the
// bytes (NUL bytes allowed) and reads the decimal number right after each '='
// (0 when there is none). False when a key is missing or b is not 2.
bool ReadRawHeader(const uint8_t* data, size_t size, RawHeader& h);

// Decodes a RAW file (16-bit RGB 5-6-5, most significant byte first, rows top
// down) into `image`. False when the header is unusable or its width and
// height are not positive or too large to allocate. Pixels whose bytes lie
// past the end of the data are black.
bool DecodeRawPicture(const uint8_t* data, size_t size, wxImage& image);

// Width and height announced by the header of a BMP, PNG or JPEG file (type
// index 0..2), read the way the toolkit's decoders find them: the BMP
// information header, the PNG header chunk, the first JPEG frame header
// before the scan. False when the header is not there or is cut off. The
// height of a top-down BMP (negative in the file) is given positive.
bool ReadPictureSize(const uint8_t* data, size_t size, int type, int64_t& width, int64_t& height);

// True for a picture size worth decoding: positive, each side drawable as a
// bitmap, and few enough pixels to be held in memory. A small file may
// announce a huge picture, and the decoders would allocate it in full.
bool PictureSizeDecodable(int64_t width, int64_t height);

// The lines of the text dump: 50 bytes a line, printable ASCII as itself and
// every other byte as '.', at most 20 lines.
std::vector<std::string> TextDumpLines(const uint8_t* data, size_t size);

// The save dialog's proposed name: the buffer's file name without the leading
// characters before its first letter or digit (the separator of a local file)
// and without anything from its first '.' on.
wxString DefaultSaveName(const wxString& bufferFileName);

// The name the save dialog proposes for the buffer: DefaultSaveName with the
// extension of the buffer's own type (lower case: "IMG00001.JPG" proposes
// "IMG00001.jpg", "\\photo.Raw" "photo.raw", "NOTES.TXT" "NOTES.txt"), and
// the bare DefaultSaveName for a name of no known type ("ROOT.BIN" proposes
// "ROOT"). Accepting the proposal therefore saves under the buffer's own type,
// that is, writes its bytes unchanged: a non-empty proposal always has the
// type index of `bufferFileName`. Empty when DefaultSaveName is empty.
wxString ProposedSaveName(const wxString& bufferFileName);

// Encodes `image` as the bytes of a BMP, PNG or JPEG file (type index 0..2)
// with the toolkit's default settings, JPEG quality included. False when the
// toolkit cannot, with `cause` what the toolkit said about it (its logged
// errors, one a line), or a general text when it said nothing. The
// toolkit's messages are collected instead of being shown.
bool EncodePicture(const wxImage& image, int type, std::string& bytes, wxString& cause);

// True when `name` ends in the extension of a picture type the program shows
// (BMP, PNG, JPG, RAW), in any case: the files the browse buttons visit.
bool IsShownPictureName(const wxString& name);

// Sorts file names or paths as a person reads a folder: by name without
// regard to case, names that differ only in case by their bytes.
void SortByName(wxArrayString& names);

// The proposed name of a reduced copy: "-mini" before the extension
// ("IMG00021.jpg" gives "IMG00021-mini.jpg"), or at the end of a name
// without one; empty stays empty.
wxString ReducedCopyName(const wxString& proposedName);
