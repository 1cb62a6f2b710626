// Step Y of a download: show the file that has arrived in the picture buffer.
#include "command/TrybPolecen.h"
#include "pictures/PictureState.h"
#include "pictures/ProceduryPlikow.h"

// A downloaded file of an unknown type is shown as a text dump.
void TrybPolecen::ProcessReceivedFile(const uint8_t* bytes, const wxString& name, int32_t size)
{
    ProceduryPlikow files;
    int type = files.FormatIndexOfName(name);
    if (type == FORMAT_UNKNOWN)
        type = FORMAT_TXT;
    files.ShowPicture(bytes, size, type);
}
