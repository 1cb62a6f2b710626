// Plain functions behind the picture panel's zoom: the scales the zoom keys
// step through, where a zoomed picture lies on the panel, and which part of
// it a panel shows. No window: everything works on its arguments only.
#pragma once

#include <wx/gdicmn.h>

// A picture shown larger than fitted.
struct ZoomView {
    double scale = 1.0;  // panel pixels per picture pixel
    double left = 0.0;   // the picture's point at the panel's top left corner,
    double top = 0.0;    // in picture pixels
};

// The scale at which the panel shows a `picture` fitted: 1 when it is
// strictly smaller than the panel both ways (shown at its size), else the
// scale FitInside shrinks it to. 0 for an empty picture or panel.
double FittedScale(const wxSize& picture, const wxSize& panel);

// The zoom's next scale up from `scale`; the largest scale stays.
double ZoomScaleAbove(double scale);
// The next scale down from `scale`, or `fitted` when that step would not be
// clearly larger than `fitted` (the picture is then shown fitted).
double ZoomScaleBelow(double scale, double fitted);

// `view` at `scale`, the picture's point under `anchor` (panel pixels)
// staying where it is as far as ClampedView allows.
ZoomView ZoomedAround(const ZoomView& view, double scale, const wxPoint& anchor,
                      const wxSize& picture, const wxSize& panel);

// `view` with the picture moved by `by` panel pixels (a drag to the right
// moves the picture to the right).
ZoomView PannedBy(const ZoomView& view, const wxPoint& by, const wxSize& picture,
                  const wxSize& panel);

// `view` with its corner moved so that no panel space is left empty where
// the picture could fill it: a picture larger than the panel one way covers
// it that way; one smaller keeps to the panel's top or left edge, as a
// fitted picture does.
ZoomView ClampedView(const ZoomView& view, const wxSize& picture, const wxSize& panel);

// What a panel shows of a zoomed picture: the `source` rectangle of the
// picture, scaled to `size` and drawn with its corner at `at` (panel pixels,
// at or above and left of the panel's corner). Empty when nothing is seen.
struct ZoomPiece {
    wxRect source;
    wxSize size;
    wxPoint at;
};
ZoomPiece VisiblePiece(const ZoomView& view, const wxSize& picture, const wxSize& panel);
