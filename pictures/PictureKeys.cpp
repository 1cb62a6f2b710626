/*
 * Splits key handling in two: a lookup without side effects turns a key code into a PictureKey,
 * and a dispatcher hands that command to ProceduryPlikow for browsing or to ZoomShownPicture for
 * zooming. The caller can thus look at the command before running it.
 */
#include "pictures/PictureKeys.h"

#include <wx/defs.h>

#include "pictures/PictureZoom.h"
#include "pictures/ProceduryPlikow.h"

// Shift is masked out before the test, so Shift+Left still gives Previous, while Ctrl+Shift+Left
// gives None.
PictureKey PictureKeyOf(int keyCode, int modifiers)
{
    // Shift stays allowed: "+" is a shifted key on many keyboards.
    if (modifiers & ~wxMOD_SHIFT)
        return PictureKey::None;
    switch (keyCode) {
    case WXK_LEFT: case WXK_NUMPAD_LEFT:
    case WXK_PAGEUP: case WXK_NUMPAD_PAGEUP:
    case WXK_BACK:
        return PictureKey::Previous;
    case WXK_RIGHT: case WXK_NUMPAD_RIGHT:
    case WXK_PAGEDOWN: case WXK_NUMPAD_PAGEDOWN:
    case WXK_SPACE: case WXK_NUMPAD_SPACE:
        return PictureKey::Next;
    case WXK_HOME: case WXK_NUMPAD_HOME:
        return PictureKey::First;
    case WXK_END: case WXK_NUMPAD_END:
        return PictureKey::Last;
    // "=" shares a key with "+" on US keyboards, so zooming in works there without Shift.
    case '+': case '=': case WXK_NUMPAD_ADD:
        return PictureKey::ZoomIn;
    case '-': case WXK_NUMPAD_SUBTRACT:
        return PictureKey::ZoomOut;
    case '0': case WXK_NUMPAD0:
        return PictureKey::ZoomFitted;
    case WXK_F11:
        return PictureKey::FullScreen;
    default:
        return PictureKey::None;
    }
}

void RunPictureKey(PictureKey key, bool mayBrowse)
{
    ProceduryPlikow files;
    // The folder is checked only when `mayBrowse` is true; zooming ignores the result.
    const bool browse = mayBrowse && files.ShownFileInFolder();
    switch (key) {
    case PictureKey::Previous:
    case PictureKey::Next:
        if (browse)
            files.BrowseLocalFiles(key == PictureKey::Next ? 1 : -1);
        break;
    case PictureKey::First:
    case PictureKey::Last:
        if (browse)
            files.BrowseToFolderEnd(key == PictureKey::Last);
        break;
    case PictureKey::ZoomIn: ZoomShownPicture(ZoomStep::In); break;
    case PictureKey::ZoomOut: ZoomShownPicture(ZoomStep::Out); break;
    case PictureKey::ZoomFitted: ZoomShownPicture(ZoomStep::Fitted); break;
    // FullScreen ends here like None, with nothing done.
    default: break;
    }
}
