#include "app/MainWindowParts.h"
#include "pictures/PicturePanelView.h"

#include <algorithm>
#include <wx/dcclient.h>
#include <wx/panel.h>
#include <wx/settings.h>

namespace {

constexpr int FOCUS_FRAME_WIDTH = 2;  // pixels of the focus frame inside the panel's edge

wxPanel* viewPanel = nullptr;
wxBitmap canvas;
unsigned blankings = 0;

wxColour Background()
{
    return viewPanel ? viewPanel->GetBackgroundColour() : *wxWHITE;
}

void Fill(wxBitmap& bitmap)
{
    wxMemoryDC dc(bitmap);
    dc.SetBackground(wxBrush(Background()));
    dc.Clear();
}

// Keeps the canvas as large as the panel; what was drawn stays in the top left.
void EnsureCanvas()
{
    if (!viewPanel)
        return;
    const wxSize size = viewPanel->GetClientSize();
    const wxSize wanted(std::max(size.x, 1), std::max(size.y, 1));
    if (canvas.IsOk() && canvas.GetSize() == wanted)
        return;
    wxBitmap resized(wanted);
    Fill(resized);
    if (canvas.IsOk()) {
        wxMemoryDC dc(resized);
        dc.DrawBitmap(canvas, 0, 0);
    }
    canvas = resized;
}

// The frame is drawn over the picture's edge, not into the kept image: it
// goes with the focus, and a saved screenshot of the canvas has none.
void DrawFocusFrame(wxDC& dc)
{
    const wxSize size = viewPanel->GetClientSize();
    const int w = FOCUS_FRAME_WIDTH;
    // Filled bars: lines would be smoothed across the pixels' edges.
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT)));
    dc.DrawRectangle(0, 0, size.x, w);
    dc.DrawRectangle(0, size.y - w, size.x, w);
    dc.DrawRectangle(0, 0, w, size.y);
    dc.DrawRectangle(size.x - w, 0, w, size.y);
}

void OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(viewPanel);
    EnsureCanvas();
    if (canvas.IsOk())
        dc.DrawBitmap(canvas, 0, 0);
    if (viewPanel->HasFocus())
        DrawFocusFrame(dc);
}

void OnFocusChange(wxFocusEvent& event)
{
    viewPanel->Refresh(false);
    event.Skip();
}

// GTK does not move the focus to a plain panel that is clicked.
void OnLeftDown(wxMouseEvent& event)
{
    viewPanel->SetFocus();
    event.Skip();
}

void OnSize(wxSizeEvent& event)
{
    EnsureCanvas();
    viewPanel->Refresh(false);
    event.Skip();  // the window's own size handling redraws the picture
}

}  // namespace

void InstallPicturePanelPainter(wxPanel* panel)
{
    viewPanel = panel;
    canvas = wxBitmap();
    panel->SetBackgroundStyle(wxBG_STYLE_PAINT);
    panel->Bind(wxEVT_PAINT, &OnPaint);
    panel->Bind(wxEVT_SIZE, &OnSize);
    panel->Bind(wxEVT_SET_FOCUS, &OnFocusChange);
    panel->Bind(wxEVT_KILL_FOCUS, &OnFocusChange);
    panel->Bind(wxEVT_LEFT_DOWN, &OnLeftDown);
}

void BlankPicturePanel()
{
    ++blankings;
    EnsureCanvas();
    if (canvas.IsOk())
        Fill(canvas);
    if (viewPanel)
        viewPanel->Refresh(false);
}

unsigned PicturePanelBlankings() { return blankings; }

void FocusPicturePanel()
{
    if (viewPanel && viewPanel->IsShownOnScreen())
        viewPanel->SetFocus();
}

wxBitmap PicturePanelImage()
{
    EnsureCanvas();
    return canvas;
}

PanelCanvas::PanelCanvas()
{
    EnsureCanvas();
    if (canvas.IsOk())
        dc_.SelectObject(canvas);
}

PanelCanvas::~PanelCanvas()
{
    dc_.SelectObject(wxNullBitmap);
    if (viewPanel)
        viewPanel->Refresh(false);
}

wxSize PanelCanvas::Size() const
{
    return canvas.IsOk() ? canvas.GetSize() : wxSize(0, 0);
}

void PanelCanvas::Clear()
{
    dc_.SetBackground(wxBrush(Background()));
    dc_.Clear();
}
