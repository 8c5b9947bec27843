#pragma once

// The arithmetic of the application bar's place and size, in twips, apart from the window.
// Heights are window heights, frame included.
struct BarScreen
{
    int width = 0;
    int height = 0;
    int usableBottom = 0;
    int twipsPerPixel = 15;
    int captionAllowance = 0; // how far the caption may rise above the screen's top
};

struct BarRect
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const BarRect&) const = default;
};

namespace BarPlacement {
constexpr int MinimumWidth = 3000;
constexpr int TutorExtraHeight = 930;
constexpr int DefaultTutorHeight = 5250;

// The remembered tutor height is never below the tutor-mode minimum.
int TutorHeight(int requested, int normalMinimum);
// Where SetSize puts the bar: at least 15 pixels of it on the screen, never narrower than the
// minimum width.
BarRect SetSize(const BarScreen& screen, int left, int top, int width, int height);
// Entering tutor mode: the bar grows upward when growing downward would cross the screen's
// bottom and growing upward keeps its caption on the screen.
bool GrowsUpward(const BarScreen& screen, const BarRect& bar, int tutorHeight);
BarRect EnterTutorMode(const BarRect& bar, int tutorHeight, bool upward);
// Leaving tutor mode: back to one row, keeping the bottom edge when the bar had grown upward.
BarRect LeaveTutorMode(const BarScreen& screen, const BarRect& bar, int normalMinimum,
                       bool grewUpward);
} // namespace BarPlacement
