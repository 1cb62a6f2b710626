// The message boxes and the device log.
#include <wx/msgdlg.h>
#include <wx/textctrl.h>

#include "link/MessageCatalogue.h"
#include "link/ProceduryOgolne.h"
#include "link/SharedState.h"
#include "link/TrafficTrace.h"
#include "link/Translation.h"

namespace {

// Boxes of ShowMessage open now; timers keep firing inside a box's own loop,
// and some steps wait until the user has answered.
int openBoxes = 0;

}  // namespace

int ProceduryOgolne::ShowMessage(unsigned code, const wxString& extra)
{
    const MessageEntry* entry = FindMessage(code);
    if (!entry)
        return ANSWER_NO_ENTRY;
    ++openBoxes;
    // wxYES, wxOK and wxNO are the answers 2, 4 and 8 the callers test for.
    const int answer = wxMessageBox(MessageText(*entry, extra), T(entry->title),
                                    entry->style, nullptr);
    --openBoxes;
    return answer;
}

bool ProceduryOgolne::MessageBoxOpen() { return openBoxes > 0; }

void ProceduryOgolne::LogMessage(const char* utf8Text)
{
    if (!mainWindow.logCtrl)
        return;
    if (!utf8Text) {
        mainWindow.logCtrl->Clear();
        return;
    }
    LogMessage(wxString::FromUTF8(utf8Text));
}

void ProceduryOgolne::LogMessage(const wxString& text)
{
    TraceDeviceLog(text);
    if (mainWindow.logCtrl)
        mainWindow.logCtrl->AppendText(text);
}
