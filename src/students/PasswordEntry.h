#pragma once

#include <QString>

// What the "Set Password" window does with the two masked boxes.
class PasswordEntry
{
public:
    static constexpr int MaxLength = 10;

    // OK: true with the scrambled password ("" for none). False after a message about a
    // character other than a letter or digit, or about a retyped text that differs (letter case
    // aside); the window then clears both boxes and puts the focus into the first.
    static bool Accept(const QString& password, const QString& retyped, QString& sePassword);
};
