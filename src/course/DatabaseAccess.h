#pragma once

#include "course/Database.h"
#include "course/RecordSet.h"
#include "course/Sql.h"

#include <QDateTime>
#include <memory>

// The thin layer every part of the program opens databases and reads or writes fields through.
// Opening and executing report through DebugError, field access through ErrorMessage with the
// column concerned; each returns its neutral value on failure.

// failure, when given, receives the reported text, for a caller that must tell the user.
bool OpenDatabase(const QString& path, std::unique_ptr<Database>& database, bool readOnly = false,
                  QString* failure = nullptr);
// A plain table name opens the table (table mode, optionally with a current index); anything
// else is a SELECT.
bool OpenRecords(Database& database, const Sql& source, std::unique_ptr<RecordSet>& records,
                 const QString& indexName = {}, QString* failure = nullptr);
// "Error 3078: <description> (<context>)", the way a run-time error is reported.
QString FailureText(int error, const QString& context);
bool ExecuteSQL(Database& database, const Sql& statement);
bool CloseDatabase(std::unique_ptr<Database>& database);

qint32 GetLongField(const RecordSet& records, const QString& column);
QString GetStrField(const RecordSet& records, const QString& column);
bool GetBoolField(const RecordSet& records, const QString& column);
QString GetDateField(const RecordSet& records, const QString& column);

bool SetLongField(RecordSet& records, const QString& column, qint32 value);
bool SetBoolField(RecordSet& records, const QString& column, qint16 value);
// A secret value is never shown in the error message; it reads "********" there.
bool SetStrField(RecordSet& records, const QString& column, const QString& value,
                 bool secret = false);
bool SetDateField(RecordSet& records, const QString& column, const QDateTime& value);

// "mm/dd/yy" of a stored date-time text; empty when it is not one.
QString FormatShortDate(const QDateTime& when);
QDateTime ParseStoredDate(const QVariant& value);
