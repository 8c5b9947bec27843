#include "course/RecordSet.h"

#include "common/ErrorNumbers.h"
#include "course/Database.h"
#include "course/Sql.h"

#include <QDateTime>
#include <limits>

namespace {

const QString RowIdColumn = QStringLiteral("korilo_rowid");

QVariant StorableValue(const QVariant& value)
{
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().toString(Qt::ISODate);
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().startOfDay().toString(Qt::ISODate);
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? -1 : 0;
    return value;
}

bool IsIntegerType(const QString& type, qint64& low, qint64& high)
{
    const QString upper = type.toUpper();
    if (upper == QLatin1String("SMALLINT") || upper == QLatin1String("BOOLEAN")) {
        low = std::numeric_limits<qint16>::min();
        high = std::numeric_limits<qint16>::max();
        return true;
    }
    if (upper == QLatin1String("INTEGER")) {
        low = std::numeric_limits<qint32>::min();
        high = std::numeric_limits<qint32>::max();
        return true;
    }
    return false;
}

} // namespace

RecordSet::RecordSet(Database& database, bool tableMode, QString table)
    : m_database(database), m_tableMode(tableMode), m_table(std::move(table))
{
}

RecordSet::~RecordSet() = default;

std::unique_ptr<RecordSet> RecordSet::OpenTable(Database& database, const QString& table,
                                                int& error, QString& detail)
{
    if (!IsPlainName(table) || !database.HasTable(table)) {
        error = Err::TableNotFound;
        detail = table;
        return nullptr;
    }
    std::unique_ptr<RecordSet> records(new RecordSet(database, true, table));
    records->m_updatable = !database.ReadOnly();
    error = records->MoveFirst();
    if (error != 0) {
        detail = table;
        return nullptr;
    }
    return records;
}

std::unique_ptr<RecordSet> RecordSet::OpenQuery(Database& database, const Sql& statement,
                                                int& error, QString& detail)
{
    // "SELECT * FROM <table> ..." can be written back row by row, as the rowid comes along.
    QString table;
    QString rest;
    const bool allColumns = SplitSelectAllFrom(statement.text, table, rest);
    std::unique_ptr<RecordSet> records(new RecordSet(database, false, table));
    QString text = statement.text;
    if (allColumns) {
        text = QStringLiteral("SELECT rowid AS ") + RowIdColumn + QStringLiteral(", * FROM ") +
               table + rest;
        records->m_updatable = !database.ReadOnly();
    }
    records->m_stream = database.Prepare(text, error, detail);
    if (!records->m_stream)
        return nullptr;
    Statement& query = *records->m_stream;
    error = query.Bind(statement.values);
    const bool hasRow = error == 0 && query.Next();
    if (error == 0)
        error = query.Error();
    if (error != 0) {
        detail = statement.text + QStringLiteral(": ") + query.ErrorText();
        return nullptr;
    }
    error = records->Arrive(hasRow);
    records->m_bof = records->m_eof;
    return records;
}

QString RecordSet::SelectColumns() const
{
    return QStringLiteral("SELECT rowid AS ") + RowIdColumn + QStringLiteral(", * FROM ") + m_table;
}

QString RecordSet::OrderClause() const
{
    QStringList order = m_indexColumns;
    order.append(QStringLiteral("rowid"));
    return QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", "));
}

int RecordSet::OpenStream(const QString& where, const QVariantList& values)
{
    int error = 0;
    QString detail;
    PooledStatement stream =
        m_database.Prepare(SelectColumns() + where + OrderClause(), error, detail);
    if (!stream) {
        m_stream.reset();
        m_streamError = 0;
        m_hasRow = false;
        m_eof = true;
        return error;
    }
    error = stream->Bind(values);
    const bool hasRow = error == 0 && stream->Next();
    if (error == 0)
        error = stream->Error();
    if (error != 0) {
        // The current row stays current; the next move reports the failure.
        KeepRowWithoutStream();
        m_streamError = error;
        return error;
    }
    m_stream = std::move(stream);
    m_streamError = 0;
    return Arrive(hasRow);
}

int RecordSet::Fetch()
{
    if (m_streamError != 0) {
        const int error = m_streamError;
        m_streamError = 0;
        Arrive(false);
        return error;
    }
    return Arrive(m_stream && m_stream->Next());
}

// The stream has just stepped: onto a row, or past the last one (or failed).
int RecordSet::Arrive(bool hasRow)
{
    if (hasRow) {
        if (!m_columns) // a record set reads one table or statement throughout
            m_columns = m_stream->Columns();
        m_row.assign(static_cast<size_t>(m_stream->ColumnCount()), std::nullopt);
        m_hasRow = true;
        m_eof = false;
        return 0;
    }
    const int error = m_stream ? m_stream->Error() : 0;
    m_stream.reset(); // finished: release the read lock
    m_row.clear();
    m_hasRow = false;
    m_eof = true;
    return error;
}

// Lets the statement go while the current row stays: its values are read out first.
void RecordSet::KeepRowWithoutStream()
{
    if (m_hasRow && m_stream) {
        for (size_t i = 0; i < m_row.size(); ++i)
            RowValueAt(static_cast<int>(i));
    }
    m_stream.reset();
    m_streamError = 0;
}

int RecordSet::SetIndex(const QString& indexName)
{
    if (!m_tableMode)
        return Err::InvalidCall;
    const QStringList columns = m_database.IndexColumns(m_table, indexName);
    if (columns.isEmpty())
        return Err::ItemNotFound;
    m_indexName = indexName;
    m_indexColumns = columns;
    KeepRowWithoutStream(); // the next move continues from the current row in the new order
    return 0;
}

int RecordSet::Seek(const QString& comparison, const QVariant& key)
{
    if (!m_tableMode || m_indexColumns.isEmpty())
        return Err::InvalidCall;
    const bool equal = comparison == QLatin1String("=");
    if (!equal && comparison != QLatin1String(">="))
        return Err::InvalidCall;
    const int error = OpenStream(
        QStringLiteral(" WHERE ") + m_indexColumns.first() + QStringLiteral(" >= ?"), {key});
    m_bof = false;
    m_noMatch = m_eof;
    if (!m_eof && equal && RowValue(m_indexColumns.first()) != key) {
        m_noMatch = true;
        m_streamError = 0;
        Arrive(false);
    }
    return error;
}

int RecordSet::MoveFirst()
{
    if (!m_tableMode)
        return Err::InvalidCall; // query cursors only move forward
    const int error = OpenStream(QString(), {});
    m_bof = m_eof;
    return error;
}

int RecordSet::MoveNext()
{
    if (!m_hasRow)
        return Err::NoCurrentRecord;
    m_bof = false;
    if (m_stream || m_streamError != 0)
        return Fetch();
    // The stream was let go (index change, bookmark): continue after the current row.
    QStringList columns = m_indexColumns;
    columns.append(QStringLiteral("rowid"));
    QVariantList values;
    for (const QString& column : m_indexColumns)
        values.append(RowValue(column));
    values.append(RowValue(RowIdColumn));
    QString placeholders = QStringLiteral("?");
    for (qsizetype i = 1; i < columns.size(); ++i)
        placeholders += QStringLiteral(", ?");
    return OpenStream(QStringLiteral(" WHERE (") + columns.join(QStringLiteral(", ")) +
                          QStringLiteral(") > (") + placeholders + QLatin1Char(')'),
                      values);
}

int RecordSet::Edit()
{
    if (!m_updatable)
        return Err::ReadOnlyDatabase;
    if (!m_hasRow)
        return Err::NoCurrentRecord;
    m_changes.clear();
    m_editMode = EditMode::Edit;
    return 0;
}

int RecordSet::AddNew()
{
    if (!m_updatable)
        return Err::ReadOnlyDatabase;
    m_changes.clear();
    m_editMode = EditMode::AddNew;
    return 0;
}

void RecordSet::CancelUpdate()
{
    m_changes.clear();
    m_editMode = EditMode::None;
}

int RecordSet::Update()
{
    if (m_editMode == EditMode::None)
        return Err::UpdateWithoutEdit;
    QStringList columns;
    QVariantList values;
    for (const auto& change : std::as_const(m_changes)) {
        columns.append(change.first);
        values.append(change.second);
    }
    QString text;
    if (m_editMode == EditMode::Edit) {
        if (columns.isEmpty()) {
            CancelUpdate();
            return 0;
        }
        text = QStringLiteral("UPDATE ") + m_table + QStringLiteral(" SET ") +
               columns.join(QStringLiteral(" = ?, ")) + QStringLiteral(" = ? WHERE rowid = ?");
        values.append(RowValue(RowIdColumn));
    } else if (columns.isEmpty()) {
        text = QStringLiteral("INSERT INTO ") + m_table + QStringLiteral(" DEFAULT VALUES");
    } else {
        text = QStringLiteral("INSERT INTO ") + m_table + QStringLiteral(" (") +
               columns.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
               QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", ")) +
               QLatin1Char(')');
    }
    int error = 0;
    QString detail;
    PooledStatement query = m_database.Prepare(text, error, detail);
    if (!query)
        return error;
    error = query->Bind(values);
    if (error == 0)
        error = query->Run();
    if (error != 0)
        return error;
    if (m_editMode == EditMode::Edit) {
        for (const auto& change : std::as_const(m_changes))
            SetRowValue(change.first, change.second);
        m_lastModified = RowValue(RowIdColumn).toLongLong();
    } else {
        m_lastModified = query->LastInsertId();
    }
    CancelUpdate();
    return 0;
}

int RecordSet::SetBookmark(qint64 bookmark)
{
    if (m_table.isEmpty())
        return Err::InvalidCall;
    const int error = OpenStream(QStringLiteral(" WHERE rowid = ?"), {bookmark});
    KeepRowWithoutStream(); // a later move continues from this row in index order
    if (error == 0 && !m_hasRow)
        return Err::NoCurrentRecord;
    return error;
}

int RecordSet::Value(const QString& column, QVariant& value) const
{
    value.clear();
    if (!m_changes.isEmpty()) {
        const auto change = m_changes.constFind(column.toCaseFolded());
        if (change != m_changes.constEnd()) {
            value = change->second;
            return 0;
        }
    }
    const int index = RowValueIndex(column);
    if (index < 0 || (index == 0 && column.compare(RowIdColumn, Qt::CaseInsensitive) == 0)) {
        if (m_editMode == EditMode::AddNew && !m_table.isEmpty() &&
            !m_database.DeclaredType(m_table, column).isEmpty())
            return 0; // a column of the new row that nobody set yet
        return Err::ItemNotFound;
    }
    if (m_editMode == EditMode::AddNew)
        return 0;
    if (!m_hasRow)
        return Err::NoCurrentRecord;
    value = RowValueAt(index);
    return 0;
}

int RecordSet::CheckValue(const QString& column, const QVariant& value) const
{
    const QString type = m_database.DeclaredType(m_table, column);
    if (type.isEmpty())
        return Err::ItemNotFound;
    if (value.isNull())
        return 0;
    const int size = m_database.DefinedSize(m_table, column);
    if (size > 0 && value.toString().size() > size)
        return Err::FieldTooSmall;
    qint64 low = 0;
    qint64 high = 0;
    if (IsIntegerType(type, low, high)) {
        bool ok = false;
        const qint64 number = value.toLongLong(&ok);
        if (!ok)
            return Err::TypeMismatch;
        if (number < low || number > high)
            return Err::Overflow;
    }
    return 0;
}

int RecordSet::SetValue(const QString& column, const QVariant& value)
{
    if (m_editMode == EditMode::None)
        return Err::UpdateWithoutEdit;
    const QVariant stored = StorableValue(value);
    const int error = CheckValue(column, stored);
    if (error != 0)
        return error;
    m_changes.insert(column.toCaseFolded(), {column, stored});
    return 0;
}

int RecordSet::DefinedSize(const QString& column) const
{
    if (m_table.isEmpty())
        return 0;
    return std::max(0, m_database.DefinedSize(m_table, column));
}

void RecordSet::Close()
{
    CancelUpdate();
    m_streamError = 0;
    Arrive(false);
    m_bof = true;
}

int RecordSet::RowValueIndex(const QString& column) const
{
    if (!m_columns)
        return -1;
    auto found = m_columns->constFind(column);
    if (found == m_columns->constEnd())
        found = m_columns->constFind(column.toCaseFolded());
    return found == m_columns->constEnd() ? -1 : *found;
}

// Converted from the statement once, when first asked for.
const QVariant& RecordSet::RowValueAt(int index) const
{
    static const QVariant none;
    if (index < 0 || static_cast<size_t>(index) >= m_row.size())
        return none;
    std::optional<QVariant>& value = m_row[static_cast<size_t>(index)];
    if (!value)
        value = m_stream ? m_stream->Value(index) : QVariant();
    return *value;
}

QVariant RecordSet::RowValue(const QString& column) const
{
    return RowValueAt(RowValueIndex(column));
}

void RecordSet::SetRowValue(const QString& column, const QVariant& value)
{
    const int index = RowValueIndex(column);
    if (index >= 0 && static_cast<size_t>(index) < m_row.size())
        m_row[static_cast<size_t>(index)] = value;
}
