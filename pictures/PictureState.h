// The picture buffer and the remembered settings of the file dialogs.
// GUI thread (engine) only. The names of the buffer's file live in
// ZmienneStatyczne; the bitmap shown of it is the window's (ShownPicture).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

// Items of the RAW import box "import pliku RAW z urządzenia jako:": the
// form the camera sends a RAW card file in. Also the values of ">raw_import "
// in the settings file.
constexpr int RAW_IMPORT_NONE = -1;     // no RAW import (the box is off)
constexpr int RAW_IMPORT_MINI_JPG = 0;  // a reduced JPG copy ("-MJ")
constexpr int RAW_IMPORT_JPG = 1;       // a full-size JPG ("-JPG")
constexpr int RAW_IMPORT_BMP = 2;       // a full-size BMP ("-BMP")
constexpr int RAW_IMPORT_RAW = 3;       // the RAW file as it is ("-RAW")
constexpr int RAW_IMPORT_CHOICES = 4;
// The form of a buffer that holds the photo just taken: its new JPG, asked
// for as the camera's reduced copy (" -MJ").
constexpr int PHOTO_MINI_JPG = 4;

// The picture buffer and the remembered settings of the file dialogs.
struct PictureState {
    std::unique_ptr<uint8_t[]> pictureData;  // the file's bytes; null before the first file
    size_t pictureCapacity = 0;              // bytes allocated in pictureData
    int32_t bufferSize = 0;                  // number of valid bytes in pictureData
    // The buffer holds a download or photo from the camera that Save has not
    // written to disk since; a file opened from disk never is.
    bool unsaved = false;

    int32_t siblingIndex = 0;  // position of the shown file in siblingFiles; -1 none

    int8_t saveFileType = 0;     // kept in the settings file and written back unchanged
    // The open dialog's last file type: its filter index less one (the
    // file type filters follow "all pictures"), kept while that is chosen.
    int8_t openFilterIndex = 0;
    int8_t openDialogFilter = 0;  // filter index last used by the open dialog; 0 all pictures
    // Item of the RAW import box (RAW_IMPORT_ values) read from the settings
    // file; the box takes it when the photo page is built, and holds the
    // user's choice from then on.
    int8_t rawImportSetting = RAW_IMPORT_MINI_JPG;
    // The form a card file in the buffer was fetched in: for a RAW file the
    // suffix its download request carried (RAW_IMPORT_ values), for the
    // photo PHOTO_MINI_JPG; RAW_IMPORT_NONE for any other buffer. Cleared
    // with the buffer.
    int8_t bufferRawForm = RAW_IMPORT_NONE;

    // Back to the values the process starts with (the buffer released).
    void Reset() { *this = PictureState(); }
};
extern PictureState pictureState;

// File type indices; also the filter indices of the file dialogs.
constexpr int FORMAT_UNKNOWN = -1;
constexpr int FORMAT_BMP = 0;
constexpr int FORMAT_PNG = 1;
constexpr int FORMAT_JPG = 2;
constexpr int FORMAT_RAW = 3;
constexpr int FORMAT_TXT = 4;

// Releases the buffer (pictureData none, capacity and size 0, nothing unsaved).
void ReleasePictureBuffer();
// Replaces the buffer by `capacity` new bytes; false (and an empty buffer) when
// the memory cannot be had.
bool AllocatePictureBuffer(size_t capacity);
