#include "course/Database.h"

#include "common/ErrorNumbers.h"
#include "course/Sql.h"

#include <QDateTime>
#include <QFileInfo>
#include <sqlite3.h>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

constexpr int BusyTimeoutMs = 5000;
constexpr size_t IdleStatementsPerText = 4;

QString Fold(const QString& name)
{
    return name.toCaseFolded();
}

QString EngineMessageOf(sqlite3* connection)
{
    return QString::fromUtf8(sqlite3_errmsg(connection));
}

// What was being done is named after the engine's own words, as failures have always read.
QString FailureText(sqlite3* connection, const QString& doing)
{
    const QString engine = EngineMessageOf(connection);
    return engine.isEmpty() ? doing : engine + QLatin1Char(' ') + doing;
}

// A null value of any kind is stored as NULL; an invalid date or time would store as nothing.
bool IsNullValue(const QVariant& value)
{
    if (value.isNull())
        return true;
    switch (value.typeId()) {
    case QMetaType::QString:
        return static_cast<const QString*>(value.constData())->isNull();
    case QMetaType::QByteArray:
        return static_cast<const QByteArray*>(value.constData())->isNull();
    case QMetaType::QDateTime:
        return !static_cast<const QDateTime*>(value.constData())->isValid();
    case QMetaType::QDate:
        return static_cast<const QDate*>(value.constData())->isNull();
    case QMetaType::QTime:
        return !static_cast<const QTime*>(value.constData())->isValid();
    default:
        return false;
    }
}

int BindText(sqlite3_stmt* statement, int position, const QString& text)
{
    return sqlite3_bind_text16(statement, position, text.utf16(),
                               static_cast<int>(text.size() * sizeof(QChar)), SQLITE_TRANSIENT);
}

int BindValue(sqlite3_stmt* statement, int position, const QVariant& value)
{
    if (IsNullValue(value))
        return sqlite3_bind_null(statement, position);
    switch (value.typeId()) {
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        return sqlite3_bind_blob(statement, position, bytes.constData(),
                                 static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
    }
    case QMetaType::Int:
    case QMetaType::Bool:
        return sqlite3_bind_int(statement, position, value.toInt());
    case QMetaType::Double:
        return sqlite3_bind_double(statement, position, value.toDouble());
    case QMetaType::UInt:
    case QMetaType::LongLong:
        return sqlite3_bind_int64(statement, position, value.toLongLong());
    case QMetaType::QDateTime:
        return BindText(statement, position, value.toDateTime().toString(Qt::ISODateWithMs));
    case QMetaType::QTime:
        return BindText(statement, position,
                        value.toTime().toString(QStringLiteral("hh:mm:ss.zzz")));
    default:
        return BindText(statement, position, value.toString());
    }
}

// An empty text is still a text, never a null value.
QString TextOf(const unsigned char* text, int bytes)
{
    if (!text)
        return QStringLiteral("");
    return QString::fromUtf8(reinterpret_cast<const char*>(text), bytes);
}

} // namespace

void ConnectionCloser::operator()(sqlite3* connection) const
{
    sqlite3_close_v2(connection); // waits for statements still out, if any
}

void StatementFinalizer::operator()(sqlite3_stmt* statement) const
{
    sqlite3_finalize(statement);
}

Statement::Statement(StatementHandle handle, QString text)
    : m_handle(std::move(handle)), m_text(std::move(text))
{
}

int Statement::Fail(const QString& doing)
{
    m_errorText = FailureText(sqlite3_db_handle(m_handle.get()), doing);
    m_error = DatabaseErrorNumber(m_errorText);
    return m_error;
}

int Statement::Bind(const QVariantList& values)
{
    m_error = 0;
    sqlite3_stmt* statement = m_handle.get();
    if (values.size() != sqlite3_bind_parameter_count(statement)) {
        m_errorText = QStringLiteral("Parameter count mismatch"); // the engine was not asked
        m_error = Err::DatabaseInvalidArgument;
        return m_error;
    }
    for (qsizetype i = 0; i < values.size(); ++i) {
        const int result = BindValue(statement, static_cast<int>(i + 1), values.at(i));
        if (result != SQLITE_OK)
            return Fail(QStringLiteral("Unable to bind parameters"));
    }
    return 0;
}

bool Statement::Next()
{
    const int result = sqlite3_step(m_handle.get());
    if (result == SQLITE_ROW)
        return true;
    if (result != SQLITE_DONE)
        Fail(QStringLiteral("Unable to fetch row"));
    return false;
}

int Statement::Run()
{
    const int result = sqlite3_step(m_handle.get());
    if (result == SQLITE_ROW || result == SQLITE_DONE)
        return 0;
    return Fail(QStringLiteral("Unable to fetch row"));
}

void Statement::Reset()
{
    sqlite3_reset(m_handle.get()); // releases the read lock; the compiled statement stays
    sqlite3_clear_bindings(m_handle.get());
    m_error = 0;
    m_errorText.clear();
}

bool Statement::HasColumn(int column) const
{
    return column >= 0 && column < sqlite3_data_count(m_handle.get());
}

int Statement::ColumnCount() const
{
    return sqlite3_column_count(m_handle.get());
}

QString Statement::ColumnName(int column) const
{
    QString name = QString::fromUtf8(sqlite3_column_name(m_handle.get(), column));
    return name.remove(QLatin1Char('"'));
}

const std::shared_ptr<const ColumnPositions>& Statement::Columns() const
{
    if (!m_columns) {
        auto positions = std::make_shared<ColumnPositions>();
        // The last of two equal names wins, as it always has for record sets.
        for (int i = 0; i < ColumnCount(); ++i) {
            const QString name = ColumnName(i);
            positions->insert(name, i);
            positions->insert(Fold(name), i);
        }
        m_columns = std::move(positions);
    }
    return m_columns;
}

int Statement::ColumnIndex(const QString& name) const
{
    const ColumnPositions& positions = *Columns();
    auto found = positions.constFind(name);
    if (found == positions.constEnd())
        found = positions.constFind(Fold(name));
    return found == positions.constEnd() ? -1 : *found;
}

bool Statement::IsNull(int column) const
{
    return !HasColumn(column) || sqlite3_column_type(m_handle.get(), column) == SQLITE_NULL;
}

QVariant Statement::Value(int column) const
{
    if (!HasColumn(column))
        return {};
    sqlite3_stmt* statement = m_handle.get();
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
        return QVariant(static_cast<qlonglong>(sqlite3_column_int64(statement, column)));
    case SQLITE_NULL:
        return QVariant(QMetaType::fromType<QString>());
    case SQLITE_BLOB: {
        const void* bytes = sqlite3_column_blob(statement, column);
        return QByteArray(static_cast<const char*>(bytes), sqlite3_column_bytes(statement, column));
    }
    default: { // text, and reals in the engine's own rendering, which loses no digits
        const unsigned char* text = sqlite3_column_text(statement, column);
        return TextOf(text, sqlite3_column_bytes(statement, column));
    }
    }
}

qint64 Statement::LastInsertId() const
{
    return sqlite3_last_insert_rowid(sqlite3_db_handle(m_handle.get()));
}

// Idle prepared statements by their text.
class StatementPool
{
public:
    std::unique_ptr<Statement> Take(const QString& text)
    {
        auto found = m_idle.find(text);
        if (found == m_idle.end() || found->second.empty())
            return nullptr;
        std::unique_ptr<Statement> statement = std::move(found->second.back());
        found->second.pop_back();
        return statement;
    }
    void Give(std::unique_ptr<Statement> statement)
    {
        statement->Reset();
        auto& idle = m_idle[statement->Text()];
        if (idle.size() < IdleStatementsPerText)
            idle.push_back(std::move(statement));
    }

private:
    std::unordered_map<QString, std::vector<std::unique_ptr<Statement>>> m_idle;
};

void StatementReturner::operator()(Statement* statement) const
{
    std::unique_ptr<Statement> owned(statement);
    if (const std::shared_ptr<StatementPool> alive = pool.lock())
        alive->Give(std::move(owned));
}

int DatabaseErrorNumber(const QString& engineMessage)
{
    const QString text = engineMessage.toLower();
    if (text.contains(QLatin1String("no such table")))
        return Err::TableNotFound;
    if (text.contains(QLatin1String("no such column")) ||
        text.contains(QLatin1String("has no column")))
        return Err::ItemNotFound;
    if (text.contains(QLatin1String("not a database")) || text.contains(QLatin1String("malformed")))
        return Err::UnrecognizedDatabase;
    if (text.contains(QLatin1String("readonly")) || text.contains(QLatin1String("read-only")))
        return Err::ReadOnlyDatabase;
    if (text.contains(QLatin1String("locked")) || text.contains(QLatin1String("busy")))
        return Err::RecordLocked;
    if (text.contains(QLatin1String("unique constraint")))
        return Err::DuplicateKey;
    if (text.contains(QLatin1String("full")))
        return Err::DiskFull;
    if (text.contains(QLatin1String("disk i/o")))
        return Err::DiskOrNetwork;
    if (text.contains(QLatin1String("unable to open")))
        return Err::CannotOpenDatabase;
    return Err::DatabaseInvalidArgument;
}

Database::Database(QString path, ConnectionHandle connection, bool readOnly)
    : m_path(std::move(path)), m_connection(std::move(connection)), m_readOnly(readOnly),
      m_pool(std::make_shared<StatementPool>())
{
}

Database::~Database()
{
    m_pool.reset(); // statements go before their connection
}

QString Database::EngineMessage() const
{
    return EngineMessageOf(m_connection.get());
}

int Database::RunPlain(const char* text, QString& message)
{
    sqlite3_stmt* raw = nullptr;
    int result = sqlite3_prepare_v2(m_connection.get(), text, -1, &raw, nullptr);
    const StatementHandle statement(raw);
    if (result == SQLITE_OK && statement) {
        result = sqlite3_step(statement.get());
        if (result == SQLITE_ROW || result == SQLITE_DONE)
            return 0;
    }
    message = FailureText(m_connection.get(), QStringLiteral("Unable to execute statement"));
    return DatabaseErrorNumber(message);
}

std::unique_ptr<Database> Database::Connect(const QString& path, bool readOnly, bool create,
                                            int& error, QString& detail)
{
    error = 0;
    detail.clear();
    const QFileInfo info(path);
    if (!create && !info.exists()) {
        // SQLite would quietly create an empty database; a missing file is an error here.
        error = Err::FileNotFound;
        detail = path;
        return nullptr;
    }
    // A folder is no database; a pipe or device would hold SQLite's open until someone wrote.
    if (!create && !info.isFile()) {
        error = Err::CannotOpenDatabase;
        detail = path;
        return nullptr;
    }
    // One thread uses a connection, so SQLite need not lock it.
    const int flags =
        (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) |
        SQLITE_OPEN_NOMUTEX;
    sqlite3* raw = nullptr;
    const int result = sqlite3_open_v2(path.toUtf8().constData(), &raw, flags, nullptr);
    ConnectionHandle connection(raw);
    if (result != SQLITE_OK) {
        const QString message = FailureText(raw, QStringLiteral("Error opening database"));
        error = DatabaseErrorNumber(message);
        detail = path + QStringLiteral(": ") + message;
        return nullptr;
    }
    sqlite3_busy_timeout(raw, BusyTimeoutMs);
    std::unique_ptr<Database> database(new Database(path, std::move(connection), readOnly));
    QString message;
    // Touching the schema makes a file that is not a database fail now, not at first use.
    // Overwritten values (old passwords among them) must not linger in free pages.
    for (const char* text : {"SELECT count(*) FROM sqlite_master", "PRAGMA secure_delete = ON"}) {
        error = database->RunPlain(text, message);
        if (error != 0) {
            detail = path + QStringLiteral(": ") + message;
            return nullptr;
        }
    }
    return database;
}

std::unique_ptr<Database> Database::Open(const QString& path, bool readOnly, int& error,
                                         QString& detail)
{
    return Connect(path, readOnly, false, error, detail);
}

std::unique_ptr<Database> Database::Create(const QString& path, int& error, QString& detail)
{
    if (QFileInfo::exists(path)) {
        error = Err::FileAlreadyExists;
        detail = path;
        return nullptr;
    }
    return Connect(path, false, true, error, detail);
}

PooledStatement Database::Prepare(const QString& text, int& error, QString& detail)
{
    std::unique_ptr<Statement> statement = m_pool->Take(text);
    if (!statement) {
        sqlite3_stmt* raw = nullptr;
        const void* tail = nullptr;
        const int result = sqlite3_prepare16_v3(m_connection.get(), text.utf16(),
                                                static_cast<int>(text.size() * sizeof(QChar)),
                                                SQLITE_PREPARE_PERSISTENT, &raw, &tail);
        StatementHandle handle(raw);
        QString failure;
        if (result != SQLITE_OK || !handle) {
            failure =
                FailureText(m_connection.get(), QStringLiteral("Unable to execute statement"));
        } else if (const qsizetype used = static_cast<const QChar*>(tail) - text.constData();
                   !QStringView(text).mid(used).trimmed().isEmpty()) {
            failure =
                FailureText(m_connection.get(),
                            QStringLiteral("Unable to execute multiple statements at a time"));
        }
        if (!failure.isEmpty()) {
            error = DatabaseErrorNumber(failure);
            detail = text + QStringLiteral(": ") + failure;
            return PooledStatement(nullptr, StatementReturner{});
        }
        statement = std::make_unique<Statement>(std::move(handle), text);
    }
    error = 0;
    return PooledStatement(statement.release(), StatementReturner{m_pool});
}

int Database::Execute(const Sql& statement, QString& detail)
{
    int error = 0;
    PooledStatement query = Prepare(statement.text, error, detail);
    if (!query)
        return error;
    error = query->Bind(statement.values);
    if (error == 0)
        error = query->Run();
    if (error != 0) {
        detail = statement.text + QStringLiteral(": ") + query->ErrorText();
        return error;
    }
    const QString verb = statement.text.trimmed();
    if (!verb.startsWith(QLatin1String("INSERT"), Qt::CaseInsensitive) &&
        !verb.startsWith(QLatin1String("UPDATE"), Qt::CaseInsensitive) &&
        !verb.startsWith(QLatin1String("DELETE"), Qt::CaseInsensitive)) {
        // The statement may have changed the layout.
        m_columns.clear();
        m_indexColumns.clear();
        m_pool = std::make_shared<StatementPool>();
    }
    return 0;
}

void Database::BeginTransaction()
{
    QString ignored;
    RunPlain("BEGIN", ignored);
}

int Database::CommitTransaction(QString& detail)
{
    QString message;
    if (RunPlain("COMMIT", message) == 0)
        return 0;
    detail = FailureText(m_connection.get(), QStringLiteral("Unable to commit transaction"));
    return DatabaseErrorNumber(detail);
}

void Database::RollbackTransaction()
{
    QString ignored;
    RunPlain("ROLLBACK", ignored);
}

bool Database::InTransaction() const
{
    return sqlite3_get_autocommit(m_connection.get()) == 0;
}

Database::ReadScope::ReadScope(Database& database) : m_database(database), m_open(false)
{
    QString ignored;
    m_open = !database.InTransaction() && database.RunPlain("BEGIN", ignored) == 0;
}

Database::ReadScope::~ReadScope()
{
    QString ignored;
    Finish(ignored);
}

int Database::ReadScope::Finish(QString& detail)
{
    if (!std::exchange(m_open, false) || !m_database.InTransaction())
        return 0;
    const int error = m_database.CommitTransaction(detail);
    if (error != 0)
        m_database.RollbackTransaction(); // the connection never stays inside it
    return error;
}

int Database::ExecuteScript(const QString& script, QString& detail)
{
    BeginTransaction();
    // Comments go first: they may hold semicolons. Statements hold no semicolons in strings.
    QString code;
    for (const QString& line : script.split(QLatin1Char('\n'))) {
        if (!line.trimmed().startsWith(QLatin1String("--")))
            code += line + QLatin1Char('\n');
    }
    for (const QString& statement : code.split(QLatin1Char(';'))) {
        if (statement.trimmed().isEmpty())
            continue;
        const int error = Execute(Sql(statement), detail);
        if (error != 0) {
            RollbackTransaction();
            return error;
        }
    }
    return CommitTransaction(detail);
}

const QHash<QString, QString>& Database::Columns(const QString& table)
{
    const QString key = Fold(table);
    auto found = m_columns.find(key);
    if (found != m_columns.end())
        return *found;
    QHash<QString, QString> columns;
    int error = 0;
    QString detail;
    PooledStatement query =
        Prepare(QStringLiteral("SELECT name, type FROM pragma_table_info(?)"), error, detail);
    if (query && query->Bind({table}) == 0) {
        while (query->Next())
            columns.insert(Fold(query->Value(0).toString()), query->Value(1).toString());
    }
    return *m_columns.insert(key, columns);
}

QString Database::DeclaredType(const QString& table, const QString& column)
{
    return Columns(table).value(Fold(column));
}

int Database::DefinedSize(const QString& table, const QString& column)
{
    const QHash<QString, QString>& columns = Columns(table);
    const auto found = columns.find(Fold(column));
    if (found == columns.end())
        return -1;
    const QString type = found->trimmed().toUpper();
    if (!type.startsWith(QLatin1String("VARCHAR(")) || !type.endsWith(QLatin1Char(')')))
        return 0;
    return type.mid(8, type.size() - 9).toInt();
}

bool Database::HasTable(const QString& table)
{
    return !Columns(table).isEmpty();
}

QStringList Database::IndexColumns(const QString& table, const QString& indexName)
{
    const QString key = Fold(table + QLatin1Char('_') + indexName);
    if (const auto found = m_indexColumns.constFind(key); found != m_indexColumns.constEnd())
        return *found;
    QStringList columns;
    int error = 0;
    QString detail;
    PooledStatement query = Prepare(
        QStringLiteral("SELECT name FROM pragma_index_info(?) ORDER BY seqno"), error, detail);
    if (query && query->Bind({table + QLatin1Char('_') + indexName}) == 0) {
        while (query->Next())
            columns.append(query->Value(0).toString());
    }
    m_indexColumns.insert(key, columns);
    return columns;
}
