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

// Key strokes that type text as it stands, never read as notation (line breaks as Enter).
QList<KeyStroke> TextKeyStrokes(const QString& text);
