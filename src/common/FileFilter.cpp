#include "common/FileFilter.h"

namespace {

QString Description(QString text)
{
    text = text.trimmed();
    const qsizetype paren = text.lastIndexOf(QLatin1String(" ("));
    if (paren >= 0 && text.endsWith(QLatin1Char(')')))
        text.truncate(paren);
    return text;
}

QString Patterns(const QString& text)
{
    QStringList patterns;
    for (const QString& part : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString pattern = part.trimmed();
        if (pattern.isEmpty())
            continue;
        patterns.append(pattern == QLatin1String("*.*") ? QStringLiteral("*") : pattern);
    }
    return patterns.isEmpty() ? QStringLiteral("*") : patterns.join(QLatin1Char(' '));
}

} // namespace

QStringList QtNameFilters(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters.append(Description(parts.at(i)) + QStringLiteral(" (") + Patterns(parts.at(i + 1)) +
                       QLatin1Char(')'));
    return filters;
}
