#include "app/WindowPlacement.h"

#include <algorithm>
#include <iterator>

namespace {

long long Right(const ScreenRect& r) { return static_cast<long long>(r.x) + r.width; }
long long Bottom(const ScreenRect& r) { return static_cast<long long>(r.y) + r.height; }

long long OverlapArea(const ScreenRect& a, const ScreenRect& b)
{
    const long long w = std::min(Right(a), Right(b)) - std::max<long long>(a.x, b.x);
    const long long h = std::min(Bottom(a), Bottom(b)) - std::max<long long>(a.y, b.y);
    return w > 0 && h > 0 ? w * h : 0;
}

// The edges of `r` and every screen edge that cuts through it, in order.
std::vector<long long> Cuts(long long from, long long to, const std::vector<ScreenRect>& screens,
                            bool across)
{
    std::vector<long long> cuts{from, to};
    for (const ScreenRect& s : screens)
        for (const long long edge :
             {static_cast<long long>(across ? s.x : s.y), across ? Right(s) : Bottom(s)})
            if (edge > from && edge < to)
                cuts.push_back(edge);
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    return cuts;
}

// Whether every pixel of `r` lies on some screen. The screens' edges cut
// `r` into cells each of which is wholly on a screen or wholly off it, so
// checking one corner of each cell decides it.
bool Covered(const ScreenRect& r, const std::vector<ScreenRect>& screens)
{
    const std::vector<long long> xs = Cuts(r.x, Right(r), screens, true);
    const std::vector<long long> ys = Cuts(r.y, Bottom(r), screens, false);
    for (size_t i = 0; i + 1 < xs.size(); ++i)
        for (size_t j = 0; j + 1 < ys.size(); ++j) {
            const bool onScreen =
                std::any_of(screens.begin(), screens.end(), [&](const ScreenRect& s) {
                    return s.x <= xs[i] && xs[i] < Right(s) && s.y <= ys[j] && ys[j] < Bottom(s);
                });
            if (!onScreen)
                return false;
        }
    return true;
}

const ScreenRect& MostOverlapped(const ScreenRect& r, const std::vector<ScreenRect>& screens)
{
    const ScreenRect* best = &screens.front();
    long long bestArea = 0;
    for (const ScreenRect& s : screens) {
        const long long area = OverlapArea(r, s);
        if (area > bestArea) {
            best = &s;
            bestArea = area;
        }
    }
    return *best;
}

// The start of a window `length` long on a screen from `from`, `room` long:
// as near to `at` as the window fits, the screen's start when it cannot.
int Within(int at, int length, int from, int room)
{
    return std::max(from, std::min(at, from + room - length));
}

}  // namespace

ScreenRect PlaceWindow(const WindowGeometry& remembered, const ScreenRect& current,
                       const PixelSize& smallest, const std::vector<ScreenRect>& screens)
{
    ScreenRect r = current;
    if (remembered.width && remembered.height) {
        r.width = std::max(*remembered.width, smallest.width);
        r.height = std::max(*remembered.height, smallest.height);
    }
    const bool placed = remembered.x && remembered.y;
    if (placed) {
        r.x = *remembered.x;
        r.y = *remembered.y;
    }
    std::vector<ScreenRect> usable;
    std::copy_if(screens.begin(), screens.end(), std::back_inserter(usable),
                 [](const ScreenRect& s) { return s.width > 0 && s.height > 0; });
    if (usable.empty() || (placed && Covered(r, usable)))
        return r;

    const ScreenRect& screen = placed ? MostOverlapped(r, usable) : usable.front();
    r.width = std::max(std::min(r.width, screen.width), smallest.width);
    r.height = std::max(std::min(r.height, screen.height), smallest.height);
    if (!placed) {  // centred
        r.x = screen.x + (screen.width - r.width) / 2;
        r.y = screen.y + (screen.height - r.height) / 2;
    }
    r.x = Within(r.x, r.width, screen.x, screen.width);
    r.y = Within(r.y, r.height, screen.y, screen.height);
    return r;
}
