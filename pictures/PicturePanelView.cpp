#include "app/MainWindowParts.h"
#include "pictures/PicturePanelView.h"

#include <algorithm>
#include <wx/dcclient.h>
#include <wx/panel.h>

namespace {

wxPanel* viewPanel = nullptr;
wxBitmap canvas;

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

void OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(viewPanel);
    EnsureCanvas();
    if (canvas.IsOk())
        dc.DrawBitmap(canvas, 0, 0);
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
}

void BlankPicturePanel()
{
    EnsureCanvas();
    if (canvas.IsOk())
        Fill(canvas);
    if (viewPanel)
        viewPanel->Refresh(false);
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
