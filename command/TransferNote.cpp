#include "command/TransferNote.h"

#include <algorithm>
#include <cstdint>
#include <wx/dc.h>
#include <wx/font.h>
#include <wx/tokenzr.h>

#include "command/CommandState.h"
#include "link/SharedState.h"
#include "link/Translation.h"
#include "pictures/PicturePanelView.h"
#include "pictures/PictureState.h"

namespace {

constexpr int NOTE_MARGIN = 10;  // pixels left of and above the note
wxString shownNote;

}  // namespace

void ShowPanelNote(const wxString& text)
{
    shownNote = text;
    PanelCanvas canvas;
    wxDC& dc = canvas.DC();
    dc.SetFont(wxFontInfo(10).Family(wxFONTFAMILY_MODERN));
    dc.SetTextForeground(*wxBLACK);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    const int lineStep = dc.GetCharHeight();
    int y = NOTE_MARGIN;
    wxStringTokenizer lines(text, "\n", wxTOKEN_RET_EMPTY_ALL);
    while (lines.HasMoreTokens()) {
        dc.DrawText(lines.GetNextToken(), NOTE_MARGIN, y);
        y += lineStep;
    }
}

wxString PanelNoteText() { return shownNote; }

void ClearPanelNote() { shownNote.clear(); }

wxString InterruptedTransferText(int64_t received, int64_t total, bool totalKnown)
{
    wxString text = T("Pobieranie pliku zostało przerwane") + "\n";
    if (totalKnown)
        text << wxString::Format(TN("odebrano %lld z %lld bajtów", "odebrano %lld z %lld bajtów",
                                    static_cast<unsigned long long>(std::max<int64_t>(total, 0))),
                                 static_cast<long long>(received), static_cast<long long>(total));
    else
        text << T("odebrano 0 bajtów");
    return text;
}

bool TransferPending()
{
    // The cursor may point into the service mode's recovery list instead.
    const uintptr_t start = reinterpret_cast<uintptr_t>(linkState.requestList);
    const uintptr_t at = reinterpret_cast<uintptr_t>(linkState.requestCursor);
    if (at < start || at >= start + REQUEST_LIST_SIZE)
        return false;
    const uint8_t* const end = linkState.requestList + REQUEST_LIST_SIZE;
    for (const uint8_t* step = linkState.requestCursor; step < end && *step != STEP_END; ++step)
        if (*step == 'Y')
            return true;
    return false;
}

void ShowTransferInterrupted()
{
    const bool sizeKnown = !commandState.awaitingHeader;
    const int64_t remaining =
        int64_t(commandState.packetsLeft) * commandState.packetSize + commandState.lastPacketSize;
    const int64_t total = pictureState.bufferSize;
    ReleasePictureBuffer();
    commandState.writePosition = nullptr;
    pictureState.currentPicture = wxBitmap();
    BlankPicturePanel();
    ShowPanelNote(InterruptedTransferText(sizeKnown ? total - remaining : 0, total, sizeKnown));
}
