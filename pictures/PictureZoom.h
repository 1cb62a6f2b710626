// The picture panel's zoom: the picture it shows (shownPicture.currentPicture)
// drawn larger than fitted, about the panel's centre, and moved by dragging
// it with the mouse. Window side; the zoom belongs to the picture on the
// panel and ends with it.
#pragma once

class wxPanel;

enum class ZoomStep { In, Out, Fitted };

// Binds the drag that moves a zoomed picture (once, when the window is built).
void InstallPictureZoom(wxPanel* panel);

// The panel has just been given shownPicture.currentPicture, fitted: the
// picture the zoom works on, at its fitted scale.
void PictureShownFitted();

// The panel shows the picture, fitted or zoomed, and nothing else has been
// drawn there since.
bool PictureOnPanel();

// One step larger or smaller, or back to fitted; a step below the fitted
// scale shows the picture fitted. Nothing when no picture is on the panel.
void ZoomShownPicture(ZoomStep step);

// Draws the shown picture again at the panel's size (after a resize): at its
// zoom when it is zoomed, else fitted.
void DrawShownPictureAgain();

// Panel pixels per pixel of the picture as it is shown; 0 while the panel
// shows no picture.
double ShownPictureScale();
