// The picture buffer and the remembered settings of the file dialogs.
// GUI thread only. The names of the buffer's file live in ZmienneStatyczne.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <wx/bitmap.h>

extern std::unique_ptr<uint8_t[]> pictureData;  // the file's bytes; null before the first file
extern size_t pictureCapacity;  // bytes allocated in pictureData
extern int32_t bufferSize;      // number of valid bytes in pictureData
extern wxBitmap currentPicture; // full-size bitmap of the picture last shown

extern int32_t siblingIndex;    // position of the shown file in siblingFiles; -1 none

extern int8_t saveFileType;     // kept in the settings file and written back unchanged
extern int8_t openFilterIndex;  // filter index last used by the open dialog

// File type indices; also the filter indices of the file dialogs.
constexpr int FORMAT_UNKNOWN = -1;
constexpr int FORMAT_BMP = 0;
constexpr int FORMAT_PNG = 1;
constexpr int FORMAT_JPG = 2;
constexpr int FORMAT_RAW = 3;
constexpr int FORMAT_TXT = 4;

// Releases the buffer (pictureData none, capacity and size 0).
void ReleasePictureBuffer();
// Replaces the buffer by `capacity` new bytes; false (and an empty buffer) when
// the memory cannot be had.
bool AllocatePictureBuffer(size_t capacity);
