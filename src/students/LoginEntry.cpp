#include "students/LoginEntry.h"

#include "common/Password.h"

LoginEntry::LoginEntry(QString proposedID) : m_proposedID(std::move(proposedID))
{
}

QString LoginEntry::StartupCaption()
{
    return QStringLiteral("Korilo Workshop") + QStringLiteral(" Login");
}

LoginEntry::FocusAction LoginEntry::IDFocusIn(bool mouseDown)
{
    const bool first = !m_focusedBefore;
    m_focusedBefore = true;
    if (first && !m_proposedID.isEmpty())
        return FocusAction::MoveToPassword;
    return mouseDown ? FocusAction::Keep : FocusAction::SelectAll;
}

QString LoginEntry::ScrambledPassword(const QString& typed)
{
    QString scrambled;
    EncryptPassword(typed, scrambled, false);
    return scrambled;
}
