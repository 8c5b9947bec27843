#pragma once

#include <QList>
#include <QString>

// One synthesised key press and release: an X keysym (e.g. 'a', or 0xff0d for Return) with the
// KeyModifier flags held around it.
struct KeyStroke
{
    quint32 keysym = 0;
    int modifiers = 0;

    bool operator==(const KeyStroke&) const = default;
};

// Turns one item of a platform's key string into key strokes. The notation: a character types
// itself (capitals and shifted symbols with Shift); "+", "^" and "%" hold Shift, Ctrl and Alt for
// the next key or for a group in parentheses; "~" is Enter; "{NAME}" is a special key and
// "{NAME n}" repeats it n times; braces make "+ ^ % ~ ( ) { } [ ]" literal. Names ignore case.
// A malformed item gives false with error naming the item and the position, and no strokes.
bool ParseKeyNotation(const QString& item, QList<KeyStroke>& strokes, QString& error);

// What a course's key string may hold: its column's size, and the strokes the whole string sends
// (more would keep the student's screen busy for minutes).
constexpr qsizetype KeyStringLimit = 100;
constexpr qsizetype KeyStrokeLimit = 10000;
// The strokes the well-formed items of a key string (items separated by commas) send in all.
// An item naming a value ("{V1}") is typed from that value at run time and counts for none.
qsizetype KeyStrokeCount(const QString& keys);
// Why a course's key string cannot be sent: longer than KeyStringLimit, an item malformed, or
// more than KeyStrokeLimit strokes; empty when it can.
QString KeyStringProblem(const QString& keys);

// Key strokes that type text as it stands, never read as notation (line breaks as Enter).
QList<KeyStroke> TextKeyStrokes(const QString& text);
