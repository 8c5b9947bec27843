#include "CourseModel.h"

QString RowLabel(const QString& table, qint32 id, const QString& name)
{
    QString label = table + QLatin1Char(' ') + QString::number(id);
    if (!name.isEmpty())
        label += QStringLiteral(" \"") + name + QLatin1Char('"');
    return label;
}

QString TaskDirName(int number)
{
    return QStringLiteral("Task") + QStringLiteral("%1").arg(number, 3, 10, QLatin1Char('0'));
}
