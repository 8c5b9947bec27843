#include "SignInFixture.h"

#include "common/Password.h"
#include "common/RegistryFile.h"
#include "course/Database.h"
#include "course/Registry.h"
#include "course/Sql.h"

#include <QDir>

SignInFixture::SignInFixture(TestServices& services) : t(services), course(services)
{
    t.globals.StartupCourseID = QStringLiteral("LINUX");
    t.globals.DefStudentPath = StudentsRoot();
    t.globals.AssistantMessage = [this](int message, const QString& data) {
        assistant.append(QStringLiteral("Message|%1|").arg(message) + data);
    };
    t.globals.AssistantTutorial = [this](int tutorial, bool ask) {
        assistant.append(QStringLiteral("Tutorial|%1|").arg(tutorial) +
                         (ask ? QStringLiteral("ask") : QStringLiteral("no")));
    };
    t.globals.AssistantOfferHelp = [this](int help) {
        assistant.append(QStringLiteral("OfferHelp|%1").arg(help));
    };
    appSession().Bar = &bar;
}

QString SignInFixture::StudentsRoot() const
{
    return t.Dir() + QStringLiteral("/Korilo");
}

void SignInFixture::Register(const QString& id, const QString& name, const QString& dir) const
{
    Registry registry;
    registry.LetCourseID(QStringLiteral("LINUX"));
    registry.AddStudent(id, name, dir);
}

void SignInFixture::MakeJournal(const QString& dir, const QString& id, const QString& name) const
{
    QDir().mkpath(dir);
    const QString journal = dir + QStringLiteral("/Journal.mdb");
    QFile::remove(journal);
    QFile::copy(course.courseDir + QStringLiteral("/Course.mdb"), journal);
    int error = 0;
    QString detail;
    auto database = Database::Open(journal, false, error, detail);
    database->Execute(Sql(QStringLiteral("UPDATE Student SET Inited = -1, StudentID = '%1', "
                                         "Name = '%2', FirstName = '', Password = ''")
                              .arg(id, name)),
                      detail);
}

QString SignInFixture::RegistryValue(const QString& key, const QString& name) const
{
    RegistryFile file(t.globals.RegistryPath);
    QString value;
    file.QueryValue(QStringLiteral("Software\\Merrow\\Korilo\\") + key, name, value);
    return value;
}

bool SignInFixture::IsRegistered(const QString& id) const
{
    RegistryFile file(t.globals.RegistryPath);
    bool exists = false;
    file.KeyExists(QStringLiteral("Software\\Merrow\\Korilo\\Students\\LINUX\\") + id, exists);
    return exists;
}

namespace {

// A statement that does not compile reads as no rows.
PooledStatement Query(Database& database, const QString& statement)
{
    int error = 0;
    QString detail;
    return database.Prepare(statement, error, detail);
}

} // namespace

QStringList DatabaseRows(const QString& path, bool withStudent)
{
    int error = 0;
    QString detail;
    auto database = Database::Open(path, true, error, detail);
    QStringList rows;
    if (!database)
        return rows;
    PooledStatement tables = Query(*database, QStringLiteral("SELECT name FROM sqlite_master WHERE "
                                                             "type = 'table' ORDER BY name"));
    QStringList names;
    while (tables && tables->Next())
        names.append(tables->Value(0).toString());
    for (const QString& table : names) {
        if (!withStudent && table == QLatin1String("Student"))
            continue;
        PooledStatement query = Query(*database, QStringLiteral("SELECT * FROM ") + table);
        while (query && query->Next()) {
            QStringList values{table};
            for (int i = 0; i < query->ColumnCount(); ++i)
                values.append(query->Value(i).toString());
            rows.append(values.join(QLatin1Char('|')));
        }
    }
    return rows;
}

QString StudentRow(const QString& journal)
{
    int error = 0;
    QString detail;
    auto database = Database::Open(journal, true, error, detail);
    if (!database)
        return {};
    PooledStatement query = Query(*database, QStringLiteral("SELECT StudentID, Name, FirstName, "
                                                            "OfferedHelp, Inited FROM Student"));
    if (!query || !query->Next())
        return {};
    QStringList values;
    for (int i = 0; i < 5; ++i)
        values.append(query->Value(i).toString());
    return values.join(QLatin1Char('|'));
}

QString StoredPassword(const QString& journal)
{
    int error = 0;
    QString detail;
    auto database = Database::Open(journal, true, error, detail);
    PooledStatement query = Query(*database, QStringLiteral("SELECT Password FROM Student"));
    return query && query->Next() ? query->Value(0).toString() : QString();
}

QString Scrambled(const QString& password)
{
    QString scrambled;
    EncryptPassword(password, scrambled, false);
    return scrambled;
}
