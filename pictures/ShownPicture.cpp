/*
 * Defines the one global that the zoom reads its bitmap from.
 */
#include "pictures/ShownPicture.h"

ShownPicture shownPicture;
