#include "course/Database.h"

#include "common/ErrorNumbers.h"
#include "course/Sql.h"

#include <QAtomicInteger>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <map>

namespace {

QString NextConnectionName()
{
    static QAtomicInteger<quint64> counter;
    return QStringLiteral("korilo-db-%1").arg(counter.fetchAndAddRelaxed(1));
}

QString Fold(const QString& name)
{
    return name.toCaseFolded();
}

} // namespace

// Idle prepared statements by their text.
class QueryPool
{
public:
    std::unique_ptr<QSqlQuery> Take(const QString& text)
    {
        auto found = m_idle.find(text);
        if (found == m_idle.end() || found->second.empty())
            return nullptr;
        std::unique_ptr<QSqlQuery> query = std::move(found->second.back());
        found->second.pop_back();
        return query;
    }
    void Give(const QString& text, std::unique_ptr<QSqlQuery> query)
    {
        query->finish(); // releases the read lock; the compiled statement stays
        auto& idle = m_idle[text];
        if (idle.size() < 4)
            idle.push_back(std::move(query));
    }

private:
    std::map<QString, std::vector<std::unique_ptr<QSqlQuery>>> m_idle;
};

void QueryReturner::operator()(QSqlQuery* query) const
{
    std::unique_ptr<QSqlQuery> owned(query);
    if (const std::shared_ptr<QueryPool> alive = pool.lock())
        alive->Give(text, std::move(owned));
}

int DatabaseErrorNumber(const QSqlError& error)
{
    const QString text =
        error.databaseText().toLower() + QLatin1Char(' ') + error.driverText().toLower();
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
    if (text.contains(QLatin1String("disk i/o")) || text.contains(QLatin1String("full")))
        return Err::DiskOrNetwork;
    if (text.contains(QLatin1String("unable to open")))
        return Err::CannotOpenDatabase;
    return Err::DatabaseInvalidArgument;
}

Database::Database(QString path, QString connectionName, bool readOnly)
    : m_path(std::move(path)), m_connectionName(std::move(connectionName)), m_readOnly(readOnly),
      m_pool(std::make_shared<QueryPool>())
{
}

Database::~Database()
{
    m_pool.reset(); // statements go before their connection
    {
        QSqlDatabase connection = QSqlDatabase::database(m_connectionName, false);
        if (connection.isOpen())
            connection.close();
    }
    QSqlDatabase::removeDatabase(m_connectionName);
}

QSqlDatabase Database::Connection() const
{
    return QSqlDatabase::database(m_connectionName, false);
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
    if (!create && info.isDir()) {
        error = Err::CannotOpenDatabase;
        detail = path;
        return nullptr;
    }
    const QString name = NextConnectionName();
    std::unique_ptr<Database> database(new Database(path, name, readOnly));
    QSqlDatabase connection = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    connection.setDatabaseName(path);
    QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000");
    if (readOnly)
        options += QStringLiteral(";QSQLITE_OPEN_READONLY");
    connection.setConnectOptions(options);
    if (!connection.open()) {
        error = DatabaseErrorNumber(connection.lastError());
        detail = path + QStringLiteral(": ") + connection.lastError().text();
        return nullptr;
    }
    // Touching the schema makes a file that is not a database fail now, not at first use.
    QSqlQuery probe(connection);
    if (!probe.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"))) {
        error = DatabaseErrorNumber(probe.lastError());
        detail = path + QStringLiteral(": ") + probe.lastError().text();
        return nullptr;
    }
    // Overwritten values (old passwords among them) must not linger in free pages.
    if (!probe.exec(QStringLiteral("PRAGMA secure_delete = ON"))) {
        error = DatabaseErrorNumber(probe.lastError());
        detail = path + QStringLiteral(": ") + probe.lastError().text();
        return nullptr;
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

PooledQuery Database::Prepare(const QString& text, int& error, QString& detail)
{
    std::unique_ptr<QSqlQuery> query = m_pool->Take(text);
    if (!query) {
        query = std::make_unique<QSqlQuery>(Connection());
        query->setForwardOnly(true);
        if (!query->prepare(text)) {
            error = DatabaseErrorNumber(query->lastError());
            detail = text + QStringLiteral(": ") + query->lastError().text();
            return PooledQuery(nullptr, QueryReturner{});
        }
    }
    error = 0;
    return PooledQuery(query.release(), QueryReturner{m_pool, text});
}

int Database::Execute(const Sql& statement, QString& detail)
{
    int error = 0;
    PooledQuery query = Prepare(statement.text, error, detail);
    if (!query)
        return error;
    for (qsizetype i = 0; i < statement.values.size(); ++i)
        query->bindValue(int(i), statement.values.at(i));
    if (!query->exec()) {
        detail = statement.text + QStringLiteral(": ") + query->lastError().text();
        return DatabaseErrorNumber(query->lastError());
    }
    if (!statement.text.trimmed().startsWith(QLatin1String("INSERT"), Qt::CaseInsensitive) &&
        !statement.text.trimmed().startsWith(QLatin1String("UPDATE"), Qt::CaseInsensitive) &&
        !statement.text.trimmed().startsWith(QLatin1String("DELETE"), Qt::CaseInsensitive)) {
        // The statement may have changed the layout.
        m_columns.clear();
        m_indexColumns.clear();
        m_pool = std::make_shared<QueryPool>();
    }
    return 0;
}

int Database::ExecuteScript(const QString& script, QString& detail)
{
    QSqlDatabase connection = Connection();
    connection.transaction();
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
            connection.rollback();
            return error;
        }
    }
    if (!connection.commit()) {
        detail = connection.lastError().text();
        return DatabaseErrorNumber(connection.lastError());
    }
    return 0;
}

const QHash<QString, QString>& Database::Columns(const QString& table)
{
    const QString key = Fold(table);
    auto found = m_columns.find(key);
    if (found != m_columns.end())
        return *found;
    QHash<QString, QString> columns;
    QSqlQuery query(Connection());
    query.prepare(QStringLiteral("SELECT name, type FROM pragma_table_info(?)"));
    query.addBindValue(table);
    if (query.exec()) {
        while (query.next())
            columns.insert(Fold(query.value(0).toString()), query.value(1).toString());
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
    QSqlQuery query(Connection());
    query.prepare(QStringLiteral("SELECT name FROM pragma_index_info(?) ORDER BY seqno"));
    query.addBindValue(table + QLatin1Char('_') + indexName);
    if (query.exec()) {
        while (query.next())
            columns.append(query.value(0).toString());
    }
    m_indexColumns.insert(key, columns);
    return columns;
}
