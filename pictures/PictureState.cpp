/*
 * Owns the program's one picture state and replaces its byte buffer without touching the dialog
 * settings.
 */
#include "pictures/PictureState.h"

#include <new>

PictureState pictureState;

void ReleasePictureBuffer()
{
    pictureState.pictureData.reset();
    pictureState.pictureCapacity = 0;
    pictureState.bufferSize = 0;
    pictureState.bufferRawForm = RAW_IMPORT_NONE;
    pictureState.unsaved = false;
}

bool AllocatePictureBuffer(size_t capacity)
{
    // Freed first, so the old and new buffers never take memory together.
    ReleasePictureBuffer();
    pictureState.pictureData.reset(new (std::nothrow) uint8_t[capacity]);
    if (!pictureState.pictureData)
        return false;
    pictureState.pictureCapacity = capacity;
    return true;
}
