#include "Diagnostics.h"

void Diagnostics::Error(const SourceMark& at, const QString& text)
{
    QString place;
    if (at.IsSet())
        place = QStringLiteral("%1:%2:%3: ").arg(m_sourceFile).arg(at.line).arg(at.column);
    else if (!m_sourceFile.isEmpty())
        place = m_sourceFile + QStringLiteral(": ");
    m_messages.append(place + QStringLiteral("error: ") + text);
}
