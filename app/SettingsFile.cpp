#include "app/SettingsFile.h"

#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <wx/filefn.h>

#include "app/SettingsText.h"
#include "command/CommandState.h"
#include "link/Display.h"
#include "link/SharedState.h"
#include "pictures/PictureState.h"

using Z = ZmienneStatyczne;

namespace {

const char* const SETTINGS_FILE = "tevoset.ini";

// The whole file as one text; false when it is not a regular file or cannot be read.
bool ReadWholeFile(const char* name, std::string& text)
{
    struct stat info;
    if (stat(name, &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    std::ifstream in(name, std::ios::binary);
    if (!in)
        return false;
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

SettingsValues CurrentValues()
{
    SettingsValues values;
    values.portNumber = portNumber;
    values.speedIndex = speedIndex;
    values.groupNames = Z::groupNames;
    values.saveFolder = Z::saveFolder;
    values.saveFileType = saveFileType;
    values.openFolder = Z::openFolder;
    values.openFilterIndex = openFilterIndex;
    return values;
}

}  // namespace

void ReadSettings()
{
    portNumber = 1;
    speedIndex = 0;
    sequenceChar = '1';
    Z::groupNames.Clear();
    Z::appDirectory = wxGetCwd();

    std::string text;
    if (!ReadWholeFile(SETTINGS_FILE, text))
        return;
    SettingsValues values = CurrentValues();
    const SettingsReadResult found = ParseSettingsText(text, values);
    if (found.portFound) {
        portNumber = values.portNumber;
        Z::portNumberText = wxString::Format("%d", static_cast<int>(values.portNumber));
        SetFieldText(portCtrl, Z::portNumberText);
    }
    if (found.speedFound) {
        speedIndex = values.speedIndex;
        SetFieldText(speedCtrl, wxString::Format("%d", BAUD_RATES[values.speedIndex]));
    }
    Z::saveFolder = values.saveFolder;
    saveFileType = values.saveFileType;
    Z::openFolder = values.openFolder;
    openFilterIndex = values.openFilterIndex;
}

void WriteSettings()
{
    if (connectionState != STATE_IDLE)
        return;
    if (!wxSetWorkingDirectory(Z::appDirectory))
        return;
    const std::string text = FormatSettingsText(CurrentValues());
    std::ofstream out(SETTINGS_FILE, std::ios::binary | std::ios::trunc);
    if (out)
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
}
