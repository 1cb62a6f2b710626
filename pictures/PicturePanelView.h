// The picture panel keeps what was drawn on it in an image of its own size and
// shows that image from its paint event. On GTK3 whatever a client drawing
// context paints outside a paint event is wiped by the next repaint, so every
// drawing operation draws through a PanelCanvas instead.
//
// The panel takes the keyboard's focus when it is clicked and when the user
// shows a picture in it, and draws a frame round its edge while it has it.
#pragma once

#include <wx/bitmap.h>
#include <wx/dcmemory.h>

class wxPanel;

// Binds the paint, size, focus and click handling of `panel` (once, when the
// window is built).
void InstallPicturePanelPainter(wxPanel* panel);

// Fills the panel with its background colour.
void BlankPicturePanel();
// How often the panel has been blanked: what was drawn after a blanking is
// still what the panel shows as long as this stays the same.
unsigned PicturePanelBlankings();

// Gives the panel the keyboard's focus, when it is on the screen.
void FocusPicturePanel();

// The panel's kept image (what the panel shows), for tests and screenshots.
wxBitmap PicturePanelImage();

// A drawing context on the panel's kept image; the panel is repainted when the
// canvas goes away.
class PanelCanvas {
public:
    PanelCanvas();
    ~PanelCanvas();
    PanelCanvas(const PanelCanvas&) = delete;
    PanelCanvas& operator=(const PanelCanvas&) = delete;

    wxDC& DC() { return dc_; }
    wxSize Size() const;
    // Fills the canvas with the panel's background (no blanking counted: the
    // same picture is drawn again).
    void Clear();

private:
    wxMemoryDC dc_;
};
