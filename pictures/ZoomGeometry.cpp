#include "pictures/ZoomGeometry.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "pictures/PictureCodec.h"

namespace {

// The zoom keys' scales, each a third to a half larger than the one before.
constexpr double ZOOM_SCALES[] = {1.0 / 16, 1.0 / 12, 1.0 / 8, 1.0 / 6, 1.0 / 4, 1.0 / 3, 1.0 / 2,
                                  2.0 / 3,  1.0,      1.5,     2.0,     3.0,     4.0,     6.0,
                                  8.0,      12.0,     16.0};
// A step goes at least this far, so that a picture fitted at 0.49 does not
// step to 0.5.
constexpr double LEAST_STEP = 1.2;

// The picture's corner coordinate on one axis: within [0, what the panel
// cannot show], or 0 when the panel shows all of it.
double ClampedCorner(double corner, int pictureLength, int panelLength, double scale)
{
    const double hidden = pictureLength - panelLength / scale;
    if (hidden <= 0)
        return 0.0;
    return std::clamp(corner, 0.0, hidden);
}

}  // namespace

double FittedScale(const wxSize& picture, const wxSize& panel)
{
    if (picture.x <= 0 || picture.y <= 0 || panel.x <= 0 || panel.y <= 0)
        return 0.0;
    if (picture.x < panel.x && picture.y < panel.y)
        return 1.0;
    const wxSize fit = FitInside(picture.x, picture.y, panel.x, panel.y);
    return std::min(double(fit.x) / picture.x, double(fit.y) / picture.y);
}

double ZoomScaleAbove(double scale)
{
    for (const double step : ZOOM_SCALES)
        if (step >= scale * LEAST_STEP)
            return step;
    return std::max(scale, std::end(ZOOM_SCALES)[-1]);
}

double ZoomScaleBelow(double scale, double fitted)
{
    for (auto step = std::rbegin(ZOOM_SCALES); step != std::rend(ZOOM_SCALES); ++step)
        if (*step * LEAST_STEP <= scale)
            return *step >= fitted * LEAST_STEP ? *step : fitted;
    return fitted;
}

ZoomView ZoomedAround(const ZoomView& view, double scale, const wxPoint& anchor,
                      const wxSize& picture, const wxSize& panel)
{
    ZoomView zoomed;
    zoomed.scale = scale;
    zoomed.left = view.left + anchor.x / view.scale - anchor.x / scale;
    zoomed.top = view.top + anchor.y / view.scale - anchor.y / scale;
    return ClampedView(zoomed, picture, panel);
}

ZoomView PannedBy(const ZoomView& view, const wxPoint& by, const wxSize& picture,
                  const wxSize& panel)
{
    ZoomView panned = view;
    panned.left -= by.x / view.scale;
    panned.top -= by.y / view.scale;
    return ClampedView(panned, picture, panel);
}

ZoomView ClampedView(const ZoomView& view, const wxSize& picture, const wxSize& panel)
{
    ZoomView clamped = view;
    clamped.left = ClampedCorner(view.left, picture.x, panel.x, view.scale);
    clamped.top = ClampedCorner(view.top, picture.y, panel.y, view.scale);
    return clamped;
}

ZoomPiece VisiblePiece(const ZoomView& view, const wxSize& picture, const wxSize& panel)
{
    ZoomPiece piece;
    if (view.scale <= 0 || picture.x <= 0 || picture.y <= 0 || panel.x <= 0 || panel.y <= 0)
        return piece;
    // Whole picture pixels: the first one cut by the panel's edge is drawn
    // whole, partly above and left of the panel.
    const int left = std::max(0, int(std::floor(view.left)));
    const int top = std::max(0, int(std::floor(view.top)));
    const int right = std::min(picture.x, int(std::ceil(view.left + panel.x / view.scale)));
    const int bottom = std::min(picture.y, int(std::ceil(view.top + panel.y / view.scale)));
    if (right <= left || bottom <= top)
        return piece;
    piece.source = wxRect(left, top, right - left, bottom - top);
    piece.size = wxSize(std::max(1, int(std::lround(piece.source.width * view.scale))),
                        std::max(1, int(std::lround(piece.source.height * view.scale))));
    piece.at = wxPoint(int(std::lround((left - view.left) * view.scale)),
                       int(std::lround((top - view.top) * view.scale)));
    return piece;
}
