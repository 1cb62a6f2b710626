// Files and pictures: the picture buffer's display, type conversion, local
// files and the card-file operations. Holds no data; create one on the stack.
#pragma once

#include <cstdint>
#include <wx/bitmap.h>
#include <wx/string.h>

class wxDC;

class ProceduryPlikow {
public:
    virtual ~ProceduryPlikow() {}

    // The picture buffer's display and type conversion (pictures/PictureDisplay.cpp).
    int FormatIndexOfName(const wxString& name);
    bool ShowPicture(const uint8_t* bytes, int32_t size, int type);
    bool DrawRawPicture(const uint8_t* bytes, int32_t size, wxDC& dc);
    void DrawTextDump(const uint8_t* bytes, int32_t size);
    void DrawFitted(const wxBitmap& bitmap, wxDC& dc);
    // True when the conversion is supported and its source decoded. A
    // converted file that could not be encoded or written leaves the target
    // as it was and gives the cause in `writeFailure` (empty otherwise).
    bool ConvertAndWrite(const uint8_t* bytes, int32_t size, const wxString& outputPath,
                         int sourceType, int targetType, wxString& writeFailure);

    // Opening, browsing and saving local files (pictures/LocalFiles.cpp).
    void ChooseAndOpenFile();
    void OpenLocalFile(const wxString& path);
    // Opens `path` (absolute) with the browse buttons set to the pictures beside it.
    void OpenFileInFolder(const wxString& path);
    // The files the browse buttons visit: the pictures of `folder` in name order.
    void ListSiblingFiles(const wxString& folder);
    // One step through the files of the list, 1 forwards, else backwards.
    // A step past either end is first refused with a notice on the transfer
    // line; the same step again wraps round to the other end.
    void BrowseLocalFiles(int direction);
    // Opens the first or (`last`) the last file of the list.
    void BrowseToFolderEnd(bool last);
    // The buffer holds the list's current file (or nothing, when that file
    // could not be read): not a file from the camera, which has no folder.
    bool ShownFileInFolder();
    void SaveBufferToFile(const uint8_t* bytes, int32_t size);
    void ShowFileSource(int32_t size);
    // The source line alone. For a RAW card file it also names the form the
    // file came in and `pixels`, the size of its picture (wxDefaultSize: not
    // known, not said).
    void ShowSourceLine(const wxSize& pixels = wxDefaultSize);
};
