#pragma once

#include <QString>
#include <array>

// What the "New Student" window does: the welcome panel and its text, a help sentence per box,
// proposals for empty boxes from the full name, and the checks of OK with the box each failure
// sends the focus to.
class NewStudentEntry
{
public:
    enum Box { FullName = 0, FirstName = 1, StudentID = 2, Directory = 3 };
    static constexpr int BoxCount = 4;

    NewStudentEntry(const QString& proposed, bool showWelcome);

    bool WelcomeShown() const { return m_showWelcome; }
    QString InfoText() const;
    static int MaxLength(Box box); // 0: none
    static QString HelpSentence(Box box);

    QString Text(Box box) const { return m_texts[box]; }
    void SetText(Box box, const QString& text);
    QString HelpText() const { return m_helpText; }

    // A box got the focus; true when its whole text is to be selected.
    bool FocusIn(Box box, bool mouseDown);
    void FocusOut(Box box);
    void SuggestFields(const QString& fullName);

    // OK: true when the window may close with the values; otherwise focus names the box.
    bool Accept(Box& focus);
    bool Overwrite() const { return m_overwrite; }

private:
    bool CheckRegisteredID(Box& focus);

    bool m_showWelcome;
    bool m_proposed;
    std::array<QString, BoxCount> m_texts;
    QString m_helpText;
    bool m_overwrite = false;
};
