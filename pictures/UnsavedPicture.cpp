/*
 * Asks the user only when unsaved bytes are really there; any answer but Yes keeps the picture.
 */
#include "pictures/UnsavedPicture.h"

#include "link/ProceduryOgolne.h"
#include "pictures/PictureState.h"

bool MayDiscardPicture()
{
    if (!pictureState.unsaved || !pictureState.pictureData || pictureState.bufferSize <= 0)
        return true;
    return ProceduryOgolne().ShowMessage(MSG_CONFIRM_DISCARD_PICTURE, wxEmptyString) == ANSWER_YES;
}
