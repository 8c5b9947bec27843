#pragma once

#include <array>

// Every text colour Rollbook sets itself, each with the background it is read on; everything
// else follows the desktop's palette. Rollbook shares no code with korilon, so it keeps its own
// table; the contrast test reads both.

struct RollbookRgb
{
    int red;
    int green;
    int blue;
};

struct RollbookColourPair
{
    const char* name;
    RollbookRgb text;
    RollbookRgb background;
    bool largeText; // at least 14 point bold or 18 point: 3:1 is enough
};

namespace RollbookColours {

// A journal that could not be read, in the class progress list (the desktop's list colours,
// Fusion's light and dark base).
inline constexpr RollbookColourPair UnreadJournalLight{
    "unread journal, light desktop", {0xA0, 0x10, 0x10}, {0xFF, 0xFF, 0xFF}, false};
inline constexpr RollbookColourPair UnreadJournalDark{
    "unread journal, dark desktop", {0xFF, 0x8A, 0x8A}, {0x2A, 0x2A, 0x2A}, false};

// The product picture's sky, darkest and lightest, behind its title and subtitle.
inline constexpr RollbookRgb SkyTop{0x1D, 0x3F, 0x72};
inline constexpr RollbookRgb SkyBottom{0x23, 0x6B, 0x78};
inline constexpr RollbookColourPair PictureTitle{
    "product picture title", {0xFF, 0xFF, 0xFF}, SkyBottom, true};
inline constexpr RollbookColourPair PictureSubtitle{
    "product picture subtitle", {0xD8, 0xEC, 0xF0}, SkyBottom, false};

// The headings of the printed class report.
inline constexpr RollbookColourPair PrintedHeading{
    "printed report heading", {0x00, 0x00, 0x00}, {0xE0, 0xE0, 0xE0}, false};

inline constexpr std::array All = {UnreadJournalLight, UnreadJournalDark, PictureTitle,
                                   PictureSubtitle, PrintedHeading};

} // namespace RollbookColours
