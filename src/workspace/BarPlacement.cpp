#include "workspace/BarPlacement.h"

#include <algorithm>

namespace BarPlacement {

int TutorHeight(int requested, int normalMinimum)
{
    return std::max(requested, normalMinimum + TutorExtraHeight);
}

BarRect SetSize(const BarScreen& screen, int left, int top, int width, int height)
{
    const int fifteenPixels = 15 * screen.twipsPerPixel;
    return {std::min(left, screen.width - fifteenPixels),
            std::min(top, screen.usableBottom - fifteenPixels), std::max(width, MinimumWidth),
            height};
}

bool GrowsUpward(const BarScreen& screen, const BarRect& bar, int tutorHeight)
{
    return bar.top + tutorHeight > screen.height &&
           bar.top + bar.height - tutorHeight > -screen.captionAllowance;
}

BarRect EnterTutorMode(const BarRect& bar, int tutorHeight, bool upward)
{
    BarRect grown = bar;
    grown.height = tutorHeight;
    if (upward)
        grown.top = bar.top + bar.height - tutorHeight;
    return grown;
}

BarRect LeaveTutorMode(const BarScreen& screen, const BarRect& bar, int normalMinimum,
                       bool grewUpward)
{
    BarRect shrunk = bar;
    shrunk.height = normalMinimum;
    if (grewUpward)
        shrunk.top = std::min(screen.usableBottom - screen.captionAllowance,
                              bar.top + bar.height - normalMinimum);
    return shrunk;
}

} // namespace BarPlacement
