#include "ReadOnlyDatabase.h"

#include <QFileInfo>
#include <QUrl>
#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace {

// A student's program may be writing its journal; a reader waits this long for the write to end.
constexpr int BusyTimeoutMs = 2000;

// SQLite's URI form of a file path, so the mode=ro parameter can go with it; characters with a
// meaning in URIs (?, #, %) are escaped.
QByteArray readOnlyUri(const QString& filePath)
{
    const QString absolute = QFileInfo(filePath).absoluteFilePath();
    return "file:" + QUrl::toPercentEncoding(absolute, "/") + "?mode=ro";
}

QVariant columnValue(sqlite3_stmt* statement, int column)
{
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
        return qlonglong(sqlite3_column_int64(statement, column));
    case SQLITE_FLOAT:
        return sqlite3_column_double(statement, column);
    case SQLITE_TEXT:
        return QString::fromUtf8(
            reinterpret_cast<const char*>(sqlite3_column_text(statement, column)),
            sqlite3_column_bytes(statement, column));
    default:
        return {};
    }
}

struct StatementFinalizer
{
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

} // namespace

void ReadOnlyDatabase::Closer::operator()(sqlite3* connection) const
{
    sqlite3_close_v2(connection);
}

ReadOnlyDatabase::ReadOnlyDatabase() = default;
ReadOnlyDatabase::~ReadOnlyDatabase() = default;

bool ReadOnlyDatabase::open(const QString& filePath)
{
    m_connection.reset();
    sqlite3* raw = nullptr;
    // Each connection is used by one thread at a time, so SQLite need not lock it.
    const int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX;
    const int result = sqlite3_open_v2(readOnlyUri(filePath).constData(), &raw, flags, nullptr);
    m_connection.reset(raw);
    if (result != SQLITE_OK) {
        setError(u"cannot open"_s);
        m_connection.reset();
        return false;
    }
    sqlite3_busy_timeout(raw, BusyTimeoutMs);
    // SQLite reads the file lazily; touching the schema finds a file that is no database now.
    return query("SELECT count(*) FROM sqlite_master", [](const QVariantList&) {});
}

bool ReadOnlyDatabase::query(const char* sql, const Row& row)
{
    if (!m_connection) {
        m_error = u"not open"_s;
        return false;
    }
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(m_connection.get(), sql, -1, &raw, nullptr) != SQLITE_OK) {
        sqlite3_finalize(raw);
        setError(u"cannot read"_s);
        return false;
    }
    const Statement statement(raw);
    const int columns = sqlite3_column_count(raw);
    int result = SQLITE_ROW;
    while ((result = sqlite3_step(raw)) == SQLITE_ROW) {
        QVariantList values;
        values.reserve(columns);
        for (int column = 0; column < columns; ++column)
            values.append(columnValue(raw, column));
        row(values);
    }
    if (result != SQLITE_DONE) {
        setError(u"cannot read"_s);
        return false;
    }
    return true;
}

bool ReadOnlyDatabase::readConsistently(const std::function<bool()>& queries)
{
    if (!execute("BEGIN"))
        return false;
    const bool read = queries();
    // Ending a transaction that only read cannot lose anything; its error would hide the real one.
    const QString firstError = m_error;
    execute(read ? "COMMIT" : "ROLLBACK");
    m_error = firstError;
    return read;
}

bool ReadOnlyDatabase::execute(const char* sql)
{
    return query(sql, [](const QVariantList&) {});
}

void ReadOnlyDatabase::setError(const QString& what)
{
    const char* message = m_connection ? sqlite3_errmsg(m_connection.get()) : "out of memory";
    m_error = what + u": "_s + QString::fromUtf8(message);
}
