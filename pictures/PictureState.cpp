#include "pictures/PictureState.h"

#include <new>

std::unique_ptr<uint8_t[]> pictureData;
size_t pictureCapacity = 0;
int32_t bufferSize = 0;
wxBitmap currentPicture;
int32_t siblingIndex = 0;
int8_t saveFileType = 0;
int8_t openFilterIndex = 0;

void ReleasePictureBuffer()
{
    pictureData.reset();
    pictureCapacity = 0;
    bufferSize = 0;
}

bool AllocatePictureBuffer(size_t capacity)
{
    ReleasePictureBuffer();
    pictureData.reset(new (std::nothrow) uint8_t[capacity]);
    if (!pictureData)
        return false;
    pictureCapacity = capacity;
    return true;
}
