#pragma once

#include <QString>

// What both login windows do: a proposed ID sends the first focus on to the password box, and
// the password leaves the window scrambled.
class LoginEntry
{
public:
    static constexpr int MaxIDLength = 8;
    static constexpr int MaxPasswordLength = 10;

    explicit LoginEntry(QString proposedID);

    static QString StartupCaption();
    QString ProposedID() const { return m_proposedID; }

    enum class FocusAction { SelectAll, Keep, MoveToPassword };
    // The ID box got the focus (by a click when mouseDown).
    FocusAction IDFocusIn(bool mouseDown);

    // The typed password scrambled; "" (no password) when it holds anything but letters and
    // digits, without a message.
    static QString ScrambledPassword(const QString& typed);

private:
    QString m_proposedID;
    bool m_focusedBefore = false;
};
