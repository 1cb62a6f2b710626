/*
 * Writes messages on the picture panel and the transfer line and remembers both texts for later
 * queries. The two file-failure notes build one line, draw it on the panel and repeat it on the
 * transfer line. The label may come to hold other text, so a line note counts as shown only while
 * the label still equals lineNote.
 */
#include "pictures/PanelNote.h"

#include <wx/dc.h>
#include <wx/gauge.h>
#include <wx/stattext.h>
#include <wx/font.h>
#include <wx/tokenzr.h>

#include "app/MainWindowParts.h"
#include "engine/OperationGate.h"
#include "link/Translation.h"
#include "pictures/PicturePanelView.h"
#include "pictures/PictureState.h"

namespace {

constexpr int NOTE_MARGIN = 10;  // pixels left of and above the note
wxString shownNote;
wxString lineNote;  // the transfer line's text set by ShowLineNote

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
    // Empty tokens are kept, so in "a\n\nb" the b lands two line steps below the a.
    wxStringTokenizer lines(text, "\n", wxTOKEN_RET_EMPTY_ALL);
    while (lines.HasMoreTokens()) {
        dc.DrawText(lines.GetNextToken(), NOTE_MARGIN, y);
        y += lineStep;
    }
}

wxString PanelNoteText() { return shownNote; }

// Forgets the text but leaves the panel's pixels alone; OpenLocalFile blanks the panel separately.
void ClearPanelNote() { shownNote.clear(); }

void ShowNotShownNote(const wxString& why)
{
    const wxString line = wxString::Format(T("Nie można pokazać pliku: %s"), why);
    // An empty buffer has nothing to save.
    ShowPanelNote(pictureState.bufferSize > 0 ? line + "\n" + T("Plik jest w buforze; można go zapisać.")
                                              : line);
    ShowLineNote(line);
}

void ShowNotOpenedNote(const wxString& why)
{
    const wxString line = wxString::Format(T("Nie można otworzyć pliku: %s"), why);
    ShowPanelNote(line);
    ShowLineNote(line);
}

void ShowLineNote(const wxString& text)
{
    lineNote = text;
    if (mainWindow.transferProgressLabel)
        mainWindow.transferProgressLabel->SetLabel(text);
}

wxString LineNoteText()
{
    // BrowseLocalFiles relies on this: it wraps round only while its end-of-folder notice is still
    // on the line.
    if (lineNote.empty() || !mainWindow.transferProgressLabel ||
        mainWindow.transferProgressLabel->GetLabel() != lineNote)
        return wxString();
    return lineNote;
}

void ClearLineNote()
{
    // A non-empty result also proves that the label exists. Text that replaced the note stays.
    if (!LineNoteText().empty())
        mainWindow.transferProgressLabel->SetLabel(wxEmptyString);
    lineNote.clear();
}

void ClearTransferLine()
{
    // While this holds, label, gauge and lineNote stay untouched. Otherwise the label is emptied
    // whatever it says, unlike in ClearLineNote.
    if (ListRunning())
        return;
    lineNote.clear();
    if (mainWindow.transferProgressLabel && !mainWindow.transferProgressLabel->GetLabel().empty())
        mainWindow.transferProgressLabel->SetLabel(wxEmptyString);
    if (mainWindow.transferGauge)
        mainWindow.transferGauge->SetValue(0);
}
