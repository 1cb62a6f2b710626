// Step Y of a download: show the file that has arrived in the picture buffer.
#include "command/TransferNote.h"
#include "command/TrybPolecen.h"
#include "link/Translation.h"
#include "pictures/PictureState.h"
#include "pictures/ProceduryPlikow.h"

// A downloaded file of an unknown type is shown as a text dump; an empty file
// is said to be one, since there is nothing to show. A file that came is not
// on disk until Save writes it.
void TrybPolecen::ProcessReceivedFile(const uint8_t* bytes, const wxString& name, int32_t size)
{
    pictureState.unsaved = size > 0;
    ProceduryPlikow files;
    if (size <= 0) {
        files.ShowPicture(bytes, 0, FORMAT_UNKNOWN);
        ShowPanelNote(T("Plik jest pusty (0 bajtów)."));
        return;
    }
    int type = files.FormatIndexOfName(name);
    if (type == FORMAT_UNKNOWN)
        type = FORMAT_TXT;
    files.ShowPicture(bytes, size, type);
    // A RAW card file comes in the form chosen for it: the source line says
    // which, with the size of the picture shown (none when it showed nothing).
    if (pictureState.bufferRawForm != RAW_IMPORT_NONE) {
        const wxBitmap& shown = pictureState.currentPicture;
        files.ShowSourceLine(shown.IsOk() ? shown.GetSize() : wxDefaultSize);
    }
}
