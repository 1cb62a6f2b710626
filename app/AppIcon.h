// The window icon "aaaa": a 32x32 camera with an alpha channel, painted in
// code from the shapes of app/AppIconPicture, so that the program carries it
// without any file beside it.
#pragma once

#include <wx/icon.h>

wxIcon MakeAppIcon();
