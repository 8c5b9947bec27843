#pragma once

#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

struct sqlite3;

// One SQLite database opened for reading only (URI mode=ro): it never creates, changes or
// write-locks the file, so a student may go on working in it while it is read.
class ReadOnlyDatabase
{
public:
    using Row = std::function<void(const QVariantList& values)>;

    ReadOnlyDatabase();
    ~ReadOnlyDatabase();
    ReadOnlyDatabase(const ReadOnlyDatabase&) = delete;
    ReadOnlyDatabase& operator=(const ReadOnlyDatabase&) = delete;

    // False with error() when the file cannot be opened or is not a database.
    bool open(const QString& filePath);
    // Runs one fixed statement and hands each result row to row(); false with error() on failure.
    bool query(const char* sql, const Row& row);
    // Runs a group of queries in one read transaction, so they see one state of the file.
    bool readConsistently(const std::function<bool()>& queries);
    QString error() const { return m_error; }

private:
    bool execute(const char* sql);
    void setError(const QString& what);

    struct Closer
    {
        void operator()(sqlite3* connection) const;
    };
    std::unique_ptr<sqlite3, Closer> m_connection;
    QString m_error;
};
