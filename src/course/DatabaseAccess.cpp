#include "course/DatabaseAccess.h"

#include "common/ErrorLog.h"
#include "common/ErrorNumbers.h"

#include <limits>

namespace {

bool ReadValue(const RecordSet& records, const QString& column, QVariant& value)
{
    const int error = records.Value(column, value);
    if (error == 0)
        return true;
    ErrorMessage(error, QStringLiteral("Unable to get value from field ") + column);
    return false;
}

void ReportSetter(int error, const QString& column, const QString& shown)
{
    ErrorMessage(error, QStringLiteral("Trying to set ") + column + QStringLiteral(" to ") + shown);
}

} // namespace

QString FormatShortDate(const QDateTime& when)
{
    return when.isValid() ? when.toString(QStringLiteral("MM/dd/yy")) : QString();
}

QDateTime ParseStoredDate(const QVariant& value)
{
    QDateTime when = QDateTime::fromString(value.toString(), Qt::ISODate);
    if (!when.isValid())
        when = QDateTime(QDate::fromString(value.toString(), Qt::ISODate), QTime(0, 0));
    return when;
}

QString FailureText(int error, const QString& context)
{
    QString text = StudentErrorText(error);
    if (!context.isEmpty())
        text += QStringLiteral(" (") + context + QLatin1Char(')');
    return text;
}

bool OpenDatabase(const QString& path, std::unique_ptr<Database>& database, bool readOnly,
                  QString* failure)
{
    int error = 0;
    QString detail;
    database = Database::Open(path, readOnly, error, detail);
    if (database)
        return true;
    DebugError(error, detail);
    if (failure)
        *failure = FailureText(error, detail);
    return false;
}

bool OpenRecords(Database& database, const Sql& source, std::unique_ptr<RecordSet>& records,
                 const QString& indexName, QString* failure)
{
    int error = 0;
    QString detail;
    if (IsPlainName(source.text) && source.values.isEmpty())
        records = RecordSet::OpenTable(database, source.text, error, detail);
    else
        records = RecordSet::OpenQuery(database, source, error, detail);
    if (records && !indexName.isEmpty()) {
        error = records->SetIndex(indexName);
        detail = source.text + QStringLiteral(" index ") + indexName;
        if (error != 0)
            records.reset();
    }
    if (records)
        return true;
    DebugError(error, detail);
    if (failure)
        *failure = FailureText(error, detail);
    return false;
}

bool ExecuteSQL(Database& database, const Sql& statement)
{
    QString detail;
    const int error = database.Execute(statement, detail);
    if (error == 0)
        return true;
    DebugError(error, detail);
    return false;
}

bool CloseDatabase(std::unique_ptr<Database>& database)
{
    database.reset();
    return true;
}

qint32 GetLongField(const RecordSet& records, const QString& column)
{
    QVariant value;
    if (!ReadValue(records, column, value) || value.isNull())
        return 0;
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok) {
        ErrorMessage(Err::TypeMismatch, QStringLiteral("Unable to get value from field ") + column);
        return 0;
    }
    if (number > std::numeric_limits<qint32>::max() ||
        number < std::numeric_limits<qint32>::min()) {
        ErrorMessage(Err::Overflow, QStringLiteral("Unable to get value from field ") + column);
        return 0;
    }
    return static_cast<qint32>(std::llround(number));
}

QString GetStrField(const RecordSet& records, const QString& column)
{
    QVariant value;
    if (!ReadValue(records, column, value) || value.isNull())
        return {};
    return value.toString();
}

bool GetBoolField(const RecordSet& records, const QString& column)
{
    QVariant value;
    if (!ReadValue(records, column, value) || value.isNull())
        return false;
    return value.toDouble() != 0.0;
}

QString GetDateField(const RecordSet& records, const QString& column)
{
    QVariant value;
    if (!ReadValue(records, column, value) || value.isNull())
        return {};
    const QDateTime when = ParseStoredDate(value);
    if (!when.isValid()) {
        ErrorMessage(Err::TypeMismatch, QStringLiteral("Unable to get value from field ") + column);
        return {};
    }
    return FormatShortDate(when);
}

bool SetLongField(RecordSet& records, const QString& column, qint32 value)
{
    const int error = records.SetValue(column, value);
    if (error != 0)
        ReportSetter(error, column, QString::number(value));
    return error == 0;
}

bool SetBoolField(RecordSet& records, const QString& column, qint16 value)
{
    const int error = records.SetValue(column, value != 0 ? -1 : 0);
    if (error != 0)
        ReportSetter(error, column, QString::number(value));
    return error == 0;
}

bool SetStrField(RecordSet& records, const QString& column, const QString& value, bool secret)
{
    QString text = value;
    int error = records.SetValue(column, text);
    if (error == Err::FieldTooSmall) {
        text = text.left(records.DefinedSize(column));
        error = records.SetValue(column, text);
    }
    if (error != 0)
        ReportSetter(error, column, secret ? QStringLiteral("********") : text);
    return error == 0;
}

bool SetDateField(RecordSet& records, const QString& column, const QDateTime& value)
{
    const int error = records.SetValue(column, value);
    if (error != 0)
        ReportSetter(error, column, FormatShortDate(value));
    return error == 0;
}
