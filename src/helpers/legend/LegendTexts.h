#pragma once

#include <QString>
#include <optional>

// What the legend says about each picture of the course map. Pure text, no widgets, so the wording
// can be checked picture by picture.

// The picture list (0 = view, 1 = edit) a map mode draws with: 1 browse course and 3 view syllabus
// show the view pictures, 2 edit syllabus and 4 reset the edit pictures. No value for other modes.
std::optional<int> LegendImageMode(int mapMode);

// One line saying what picture `index` (from 1) of the list means; empty outside the list.
QString LegendText(int imageMode, int index);

// The line above the pictures.
QString LegendHeading(int imageMode);
