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
        // "*.*" is every file and "*." every file without an extension; Linux names need no
        // dot, and a glob cannot say "no dot", so both offer every file.
        const bool everyFile = pattern == QLatin1String("*.*") || pattern == QLatin1String("*.");
        patterns.append(everyFile ? QStringLiteral("*") : pattern);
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
