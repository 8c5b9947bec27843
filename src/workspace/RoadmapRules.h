#pragma once

#include "common/RoadmapModes.h"

#include <QString>

// The Roadmap's rules that need no window: its modes, where its panes go, which part of a row is
// a check box, and what it asks.

struct RoadmapModeSettings
{
    bool known = false;
    int imageMode = 0;
    bool showWorkbooks = false;
    bool showLabfiles = false;
    bool infoAtStart = false;
    // 0: leave the window's help context as it is.
    int helpContext = 0;
    // Buttons from the left: caption and help context (0 for none); the first is the default.
    int buttonCount = 0;
    QString captions[3];
    int buttonHelp[3] = {};
    // Whether Button(1) is the cancel button.
    bool cancelButton = false;
};

RoadmapModeSettings ModeSettings(int mode);

// The instruction that stands in the name row of the reset mode.
QString ResetInstruction();
QString PrerequisiteQuestion(int count, const QString& lineBreak);
// Asked once before a reset deletes the answers of tasks for good.
QString RemoveAnswersQuestion(int tasks);

// Pixels, as the Roadmap lays its panes out: a pane this narrow or narrower is not shown.
constexpr int HiddenPaneWidth = 15;
constexpr int HalfSizer = 2;

struct PaneLayout
{
    int treeWidth = 0;  // 0: the tree is hidden
    int panelWidth = 0; // 0: the panel is hidden
};

// The widths of tree and information panel in a client area width wide with margin on either
// side, split at splitPercent of the space between the margins.
PaneLayout LayOutPanes(int width, int margin, int splitPercent, bool infoShown);
// The split percentage for a splitter line at line, between the tree's left edge left and the
// panel's right edge right.
int SplitPercentAt(int line, int left, int right);

// Whether a click at x pixels from the tree's left edge hits the check box of a node of this
// object type: the box of a node at depth d spans 42 d to 42 d + 13.
bool InCheckBoxZone(double x, int depth);
