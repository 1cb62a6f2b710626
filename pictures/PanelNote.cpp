#include "pictures/PanelNote.h"

#include <wx/dc.h>
#include <wx/font.h>
#include <wx/tokenzr.h>

#include "pictures/PicturePanelView.h"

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
