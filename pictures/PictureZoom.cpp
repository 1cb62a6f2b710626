/*
 * Draws the shown bitmap on the panel fitted or enlarged, with `zoomed` choosing between the two.
 * Zoom steps and drags compute a new ZoomView that DrawZoomed paints; the way back to fitted is
 * ShowFitted, which ends in PictureShownFitted. PictureOnPanel guards steps, drags and redraws by
 * comparing blanking counts, so a zoom ends once something else blanks the panel.
 * InstallPictureZoom has to run first, since the panel's size and mouse events come from
 * zoomPanel.
 */
#include "pictures/PictureZoom.h"

#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/panel.h>

#include "pictures/PicturePanelView.h"
#include "pictures/ProceduryPlikow.h"
#include "pictures/ShownPicture.h"
#include "pictures/ZoomGeometry.h"

namespace {

wxPanel* zoomPanel = nullptr;
bool pictureDrawn = false;    // the panel was given the picture...
unsigned drawnAtBlanking = 0;  // ...after this blanking of the panel
bool zoomed = false;           // shown at `view`, not fitted
ZoomView view;

// The picture as an image, made once per picture: a drag redraws it often.
wxBitmap imageSource;
wxImage image;

// A drag moving the zoomed picture.
bool dragging = false;
wxPoint dragStart;    // where the button went down, panel pixels
ZoomView viewAtStart;  // the view then

wxSize PictureSize() { return shownPicture.currentPicture.GetSize(); }

wxSize PanelSize()
{
    return zoomPanel ? zoomPanel->GetClientSize() : wxSize();
}

const wxImage& PictureImage()
{
    // IsSameAs compares the shared data, not the pixels, so it is cheap on each redraw; the copy
    // in imageSource keeps that data from being freed and its address reused.
    if (!imageSource.IsSameAs(shownPicture.currentPicture)) {
        imageSource = shownPicture.currentPicture;
        image = imageSource.ConvertToImage();
    }
    return image;
}

// Draws only the part the panel shows: a whole picture at 16 times its size
// would not fit in memory.
void DrawZoomed()
{
    PanelCanvas canvas;
    canvas.Clear();
    const ZoomPiece piece = VisiblePiece(view, PictureSize(), canvas.Size());
    if (piece.source.IsEmpty())
        return;
    const wxBitmap drawn(
        PictureImage().GetSubImage(piece.source).Scale(piece.size.x, piece.size.y, wxIMAGE_QUALITY_NORMAL));
    if (drawn.IsOk())
        canvas.DC().DrawBitmap(drawn, piece.at, true);
}

void ShowFitted()
{
    // Raises the blanking count, so PictureShownFitted has to record it after this, or
    // PictureOnPanel would answer false for the picture just drawn.
    BlankPicturePanel();
    if (!shownPicture.currentPicture.IsOk())
        return;
    {
        PanelCanvas canvas;
        ProceduryPlikow().DrawFitted(shownPicture.currentPicture, canvas.DC());
    }
    PictureShownFitted();
}

void EndDrag()
{
    dragging = false;
    if (zoomPanel && zoomPanel->HasCapture())
        zoomPanel->ReleaseMouse();
}

void OnLeftDown(wxMouseEvent& event)
{
    event.Skip();
    if (!zoomed || !PictureOnPanel())
        return;
    dragging = true;
    dragStart = event.GetPosition();
    viewAtStart = view;
    if (!zoomPanel->HasCapture())
        zoomPanel->CaptureMouse();
}

void OnMotion(wxMouseEvent& event)
{
    event.Skip();
    if (!dragging)
        return;
    if (!event.LeftIsDown() || !zoomed || !PictureOnPanel()) {
        EndDrag();  // the picture changed under the pointer
        return;
    }
    // Measured from the drag's start, so clamping at an edge adds up no error when the pointer
    // comes back. At scale 2, a drag of 10 pixels to the right lowers left by 5.
    const ZoomView moved = PannedBy(viewAtStart, event.GetPosition() - dragStart, PictureSize(), PanelSize());
    if (moved.left == view.left && moved.top == view.top)
        return;
    view = moved;
    DrawZoomed();
}

void OnLeftUp(wxMouseEvent& event)
{
    event.Skip();
    EndDrag();
}

// wxWidgets has already taken the capture away, so only the flag is left to clear.
void OnCaptureLost(wxMouseCaptureLostEvent&) { dragging = false; }

}  // namespace

void InstallPictureZoom(wxPanel* panel)
{
    zoomPanel = panel;
    pictureDrawn = false;
    zoomed = false;
    dragging = false;
    imageSource = wxBitmap();
    image = wxImage();
    panel->Bind(wxEVT_LEFT_DOWN, &OnLeftDown);
    panel->Bind(wxEVT_MOTION, &OnMotion);
    panel->Bind(wxEVT_LEFT_UP, &OnLeftUp);
    panel->Bind(wxEVT_MOUSE_CAPTURE_LOST, &OnCaptureLost);
}

void PictureShownFitted()
{
    pictureDrawn = shownPicture.currentPicture.IsOk();
    drawnAtBlanking = PicturePanelBlankings();
    zoomed = false;
    imageSource = wxBitmap();
    image = wxImage();
}

bool PictureOnPanel()
{
    return pictureDrawn && drawnAtBlanking == PicturePanelBlankings() &&
           shownPicture.currentPicture.IsOk();
}

void ZoomShownPicture(ZoomStep step)
{
    if (!PictureOnPanel())
        return;
    const wxSize picture = PictureSize();
    const wxSize panel = PanelSize();
    const double fitted = FittedScale(picture, panel);
    if (fitted <= 0)
        return;
    const double now = zoomed ? view.scale : fitted;
    // Fitted at 0.4, In needs at least 0.48 and gives 0.5; Out from 0.5 finds 1/3, which is under
    // 0.48, and so returns to 0.4.
    const double scale = step == ZoomStep::In    ? ZoomScaleAbove(now)
                         : step == ZoomStep::Out ? ZoomScaleBelow(now, fitted)
                                                 : fitted;
    if (scale == now)
        return;
    if (scale <= fitted) {
        ShowFitted();
        return;
    }
    ZoomView from;
    if (zoomed)
        from = view;
    else
        from.scale = fitted;  // a fitted picture lies at the panel's top left
    // Going from scale 1 to 1.5 on a panel 600 wide moves left by 300 - 200 = 100 picture pixels,
    // before clamping.
    view = ZoomedAround(from, scale, wxPoint(panel.x / 2, panel.y / 2), picture, panel);
    zoomed = true;
    DrawZoomed();
}

void DrawShownPictureAgain()
{
    if (!zoomed || !PictureOnPanel()) {
        ShowFitted();
        return;
    }
    // The scale survives a resize; only the corner moves, as a larger panel could reach past the
    // picture's edge.
    view = ClampedView(view, PictureSize(), PanelSize());
    DrawZoomed();
}

double ShownPictureScale()
{
    if (!PictureOnPanel())
        return 0.0;
    return zoomed ? view.scale : FittedScale(PictureSize(), PanelSize());
}
