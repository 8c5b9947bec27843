#pragma once

#include <array>

// Every text colour korilon sets itself, each with the background it is read on. Everything else
// follows the desktop's palette. Where the background is the desktop's, a pair is given for a
// light and for a dark desktop and the window picks one by its palette. The contrast test reads
// this table, so a colour set anywhere else is a colour nobody checked.

struct RgbColour
{
    int red;
    int green;
    int blue;
    friend bool operator==(const RgbColour&, const RgbColour&) = default;
};

struct ColourPair
{
    const char* name;
    RgbColour text;
    RgbColour background;
    bool largeText; // at least 14 point bold or 18 point: 3:1 is enough
};

namespace ProgramColours {

// The result of a post-test answer, on a background of its own so that it reads the same on any
// desktop; the word itself tells the result, the colour only repeats it.
inline constexpr RgbColour ResultLightBackground{0xF4, 0xF4, 0xF4};
inline constexpr RgbColour ResultDarkBackground{0x2B, 0x2B, 0x2B};
inline constexpr ColourPair CorrectLight{
    "\"Correct\", light desktop", {0x00, 0x61, 0x00}, ResultLightBackground, false};
inline constexpr ColourPair IncorrectLight{
    "\"Incorrect\", light desktop", {0x80, 0x00, 0x00}, ResultLightBackground, false};
inline constexpr ColourPair SkippedLight{
    "\"Skipped\", light desktop", {0x7A, 0x4F, 0x00}, ResultLightBackground, false};
inline constexpr ColourPair CorrectDark{
    "\"Correct\", dark desktop", {0x7C, 0xE0, 0x7C}, ResultDarkBackground, false};
inline constexpr ColourPair IncorrectDark{
    "\"Incorrect\", dark desktop", {0xFF, 0x9A, 0x9A}, ResultDarkBackground, false};
inline constexpr ColourPair SkippedDark{
    "\"Skipped\", dark desktop", {0xFF, 0xD7, 0x5E}, ResultDarkBackground, false};

// The bar's small "SYLLABUS" and "STUDENT" captions, quieter than the names below them, on the
// desktop's window colour (Fusion's light and dark window colours).
inline constexpr ColourPair BarCaptionLight{
    "bar caption, light desktop", {0x59, 0x59, 0x59}, {0xEF, 0xEF, 0xEF}, false};
inline constexpr ColourPair BarCaptionDark{
    "bar caption, dark desktop", {0xB0, 0xB0, 0xB0}, {0x35, 0x35, 0x35}, false};

// The login windows' light grey, with the text colour set with it.
inline constexpr ColourPair LoginGrey{
    "login window", {0x00, 0x00, 0x00}, {0xC0, 0xC0, 0xC0}, false};
// The start-up login's band with the product's name.
inline constexpr ColourPair LoginBand{
    "start-up login band", {0xFF, 0xFF, 0xFF}, {0x1F, 0x4E, 0x79}, false};

// "passed" and "failed" in the Lab Check window's list, on the desktop's list colour (white on a
// light desktop); the words tell the result, the colour repeats it.
inline constexpr ColourPair LabPassedLight{
    "\"passed\" in Lab Check, light desktop", {0x00, 0x61, 0x00}, {0xFF, 0xFF, 0xFF}, false};
inline constexpr ColourPair LabFailedLight{
    "\"failed\" in Lab Check, light desktop", {0x80, 0x00, 0x00}, {0xFF, 0xFF, 0xFF}, false};
inline constexpr ColourPair LabPassedDark{
    "\"passed\" in Lab Check, dark desktop", {0x7C, 0xE0, 0x7C}, ResultDarkBackground, false};
inline constexpr ColourPair LabFailedDark{
    "\"failed\" in Lab Check, dark desktop", {0xFF, 0x9A, 0x9A}, ResultDarkBackground, false};

// The assistant's window.
inline constexpr ColourPair Assistant{"assistant", {0x14, 0x1E, 0x2D}, {0x8C, 0xA5, 0xA5}, false};

inline constexpr std::array All = {
    CorrectLight, IncorrectLight,  SkippedLight,   CorrectDark,   IncorrectDark,
    SkippedDark,  BarCaptionLight, BarCaptionDark, LoginGrey,     LoginBand,
    Assistant,    LabPassedLight,  LabFailedLight, LabPassedDark, LabFailedDark,
};

} // namespace ProgramColours
