#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <memory>

struct Sql;
struct sqlite3;
struct sqlite3_stmt;
class StatementPool;

struct ConnectionCloser
{
    void operator()(sqlite3* connection) const;
};
using ConnectionHandle = std::unique_ptr<sqlite3, ConnectionCloser>;

struct StatementFinalizer
{
    void operator()(sqlite3_stmt* statement) const;
};
using StatementHandle = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// Column positions of a statement's result by name, as written and case-folded.
using ColumnPositions = QHash<QString, int>;

// One compiled statement. Values of the current row stay in SQLite until a column is asked
// for, so a caller pays only for the columns it reads.
class Statement
{
public:
    Statement(StatementHandle handle, QString text);

    const QString& Text() const { return m_text; }

    // Binds the values in order; 0 or a run-time error number.
    int Bind(const QVariantList& values);
    // The next row: false at the end or on failure (Error() tells which).
    bool Next();
    // Runs a statement that returns no rows; 0 or a run-time error number.
    int Run();
    // Forgets the rows and the bound values, so the statement can run again.
    void Reset();

    int Error() const { return m_error; }
    // The engine's message and what was being done, as the failure was reported.
    const QString& ErrorText() const { return m_errorText; }

    int ColumnCount() const;
    QString ColumnName(int column) const;
    // -1 when the result has no such column; the positions are taken once per statement.
    int ColumnIndex(const QString& name) const;
    const std::shared_ptr<const ColumnPositions>& Columns() const;

    bool IsNull(int column) const;
    // Integers as qlonglong, reals and texts as QString, blobs as QByteArray, NULL as a null
    // QString.
    QVariant Value(int column) const;
    qint64 LastInsertId() const;

private:
    int Fail(const QString& doing);
    bool HasColumn(int column) const;

    StatementHandle m_handle;
    QString m_text;
    int m_error = 0;
    QString m_errorText;
    mutable std::shared_ptr<const ColumnPositions> m_columns;
};

// Gives a prepared statement back to its pool when done, so the same text is compiled once.
struct StatementReturner
{
    std::weak_ptr<StatementPool> pool;
    void operator()(Statement* statement) const;
};
using PooledStatement = std::unique_ptr<Statement, StatementReturner>;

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
    sqlite3* Connection() const { return m_connection.get(); }
    // The engine's message about the last failure on this connection.
    QString EngineMessage() const;

    // Runs statements that return no rows; error numbers as above.
    int Execute(const Sql& statement, QString& detail);
    int ExecuteScript(const QString& script, QString& detail);

    // Groups writes, so they land together or not at all; the commit gives an error number.
    void BeginTransaction();
    int CommitTransaction(QString& detail);
    void RollbackTransaction();
    bool InTransaction() const;

    // A run of statements read in one transaction: one lock and one look for a crashed
    // writer's leftovers instead of one per statement, and one consistent view of the file. A
    // statement that writes makes it a write transaction, committed when the scope finishes.
    // Inside a transaction already begun it does nothing.
    class ReadScope
    {
    public:
        explicit ReadScope(Database& database);
        ~ReadScope(); // finishes, if Finish was not called
        ReadScope(const ReadScope&) = delete;
        ReadScope& operator=(const ReadScope&) = delete;

        // Ends the transaction; a commit that fails is rolled back and gives its error number.
        int Finish(QString& detail);

    private:
        Database& m_database;
        bool m_open;
    };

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
    PooledStatement Prepare(const QString& text, int& error, QString& detail);

private:
    Database(QString path, ConnectionHandle connection, bool readOnly);
    static std::unique_ptr<Database> Connect(const QString& path, bool readOnly, bool create,
                                             int& error, QString& detail);
    const QHash<QString, QString>& Columns(const QString& table);
    int RunPlain(const char* text, QString& message);

    QString m_path;
    ConnectionHandle m_connection;
    bool m_readOnly;
    QHash<QString, QHash<QString, QString>> m_columns; // table (folded) -> column -> type
    QHash<QString, QStringList> m_indexColumns;        // "table_index" (folded) -> columns
    std::shared_ptr<StatementPool> m_pool;             // after the connection: goes first
};

// The run-time error number that stands for a database engine failure, from its message.
int DatabaseErrorNumber(const QString& engineMessage);
