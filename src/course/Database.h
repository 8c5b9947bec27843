#pragma once

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <memory>
#include <vector>

struct Sql;
class QueryPool;

// Gives a prepared statement back to its pool when done, so the same text is compiled once.
struct QueryReturner
{
    std::weak_ptr<QueryPool> pool;
    QString text;
    void operator()(QSqlQuery* query) const;
};
using PooledQuery = std::unique_ptr<QSqlQuery, QueryReturner>;

// One open connection to a course or journal database file (SQLite underneath). Closing happens
// when the object goes away.
class Database
{
public:
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens an existing file, shared; error is a run-time error number when it gives nothing.
    static std::unique_ptr<Database> Open(const QString& path, bool readOnly, int& error,
                                          QString& detail);
    // Creates a new, empty database file (for the course compiler and tests).
    static std::unique_ptr<Database> Create(const QString& path, int& error, QString& detail);

    const QString& Path() const { return m_path; }
    bool ReadOnly() const { return m_readOnly; }
    QSqlDatabase Connection() const;

    // Runs statements that return no rows; error numbers as above.
    int Execute(const Sql& statement, QString& detail);
    int ExecuteScript(const QString& script, QString& detail);

    // Declared size of a VARCHAR column, 0 for other columns or unknown ones; -1 when the
    // column does not exist.
    int DefinedSize(const QString& table, const QString& column);
    // Declared type of a column ("VARCHAR(30)", "BOOLEAN", ...); empty when it does not exist.
    QString DeclaredType(const QString& table, const QString& column);
    // Columns of the SQLite index that stands for a named index of a table.
    QStringList IndexColumns(const QString& table, const QString& indexName);
    bool HasTable(const QString& table);

    // A prepared, forward-only statement for this text, reused from earlier uses when one is
    // idle; nullptr with the error when it does not compile.
    PooledQuery Prepare(const QString& text, int& error, QString& detail);

private:
    Database(QString path, QString connectionName, bool readOnly);
    static std::unique_ptr<Database> Connect(const QString& path, bool readOnly, bool create,
                                             int& error, QString& detail);
    const QHash<QString, QString>& Columns(const QString& table);

    QString m_path;
    QString m_connectionName;
    bool m_readOnly;
    QHash<QString, QHash<QString, QString>> m_columns; // table (folded) -> column -> type
    QHash<QString, QStringList> m_indexColumns;        // "table_index" (folded) -> columns
    std::shared_ptr<QueryPool> m_pool;
};

// The run-time error number that stands for a database engine failure.
int DatabaseErrorNumber(const class QSqlError& error);
