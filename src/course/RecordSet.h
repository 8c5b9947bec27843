#pragma once

#include "course/Database.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>
#include <vector>

struct Sql;

// A cursor over a table (table mode: a current named index, seeking, rows in index order) or
// over the rows of a SELECT (query mode, updatable when it selects all columns of one table).
// It has a current row, end-of-set and beginning-of-set flags, and single-row writes bracketed
// by Edit or AddNew and Update. Operations give 0 or a run-time error number.
class RecordSet
{
public:
    static std::unique_ptr<RecordSet> OpenTable(Database& database, const QString& table,
                                                int& error, QString& detail);
    static std::unique_ptr<RecordSet> OpenQuery(Database& database, const Sql& statement,
                                                int& error, QString& detail);
    ~RecordSet();
    RecordSet(const RecordSet&) = delete;
    RecordSet& operator=(const RecordSet&) = delete;

    bool IsTableMode() const { return m_tableMode; }
    const QString& Table() const { return m_table; }

    int SetIndex(const QString& indexName);
    const QString& Index() const { return m_indexName; }
    // Positions on the first index entry equal to ("=") or not below (">=") the key.
    int Seek(const QString& comparison, const QVariant& key);
    bool NoMatch() const { return m_noMatch; }
    bool IsEOF() const { return m_eof; }
    bool IsBOF() const { return m_bof; }
    int MoveFirst();
    int MoveNext();

    int Edit();
    int AddNew();
    int Update();
    void CancelUpdate();
    qint64 LastModified() const { return m_lastModified; }
    int SetBookmark(qint64 bookmark);

    int Value(const QString& column, QVariant& value) const;
    int SetValue(const QString& column, const QVariant& value);
    // Characters a text column accepts; 0 for other columns.
    int DefinedSize(const QString& column) const;

    void Close();

private:
    enum class EditMode { None, Edit, AddNew };

    RecordSet(Database& database, bool tableMode, QString table);
    QString SelectColumns() const;
    QString OrderClause() const;
    int OpenStream(const QString& where, const QVariantList& values);
    int Fetch();
    int Arrive(bool hasRow);
    void KeepRowWithoutStream();
    int CheckValue(const QString& column, const QVariant& value) const;

    Database& m_database;
    bool m_tableMode;
    QString m_table;
    QString m_indexName;
    QStringList m_indexColumns;
    PooledStatement m_stream; // holds the current row while scanning, and the rows after it
    int m_streamError = 0;    // a stream that failed to start fails the next move
    // The current row: values by column position, each converted from the statement when
    // first read, and the positions by name, taken once per statement.
    mutable std::vector<std::optional<QVariant>> m_row;
    std::shared_ptr<const ColumnPositions> m_columns;
    int RowValueIndex(const QString& column) const;
    const QVariant& RowValueAt(int index) const;
    QVariant RowValue(const QString& column) const;
    void SetRowValue(const QString& column, const QVariant& value);
    bool m_hasRow = false;
    bool m_eof = true;
    bool m_bof = true;
    bool m_noMatch = false;
    EditMode m_editMode = EditMode::None;
    QHash<QString, QPair<QString, QVariant>> m_changes; // folded column -> (column, value)
    qint64 m_lastModified = 0;
    bool m_updatable = false;
};
