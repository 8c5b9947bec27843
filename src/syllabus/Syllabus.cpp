#include "syllabus/Syllabus.h"

#include "common/ErrorLog.h"
#include "common/ErrorNumbers.h"
#include "course/Course.h"
#include "course/DatabaseAccess.h"
#include "session/Session.h"

namespace {

Course* OpenCourse()
{
    return appSession().CurrentCourse.get();
}

bool LoadItems(Course& course, qint32 id, QList<CourseObject*>& list)
{
    std::unique_ptr<RecordSet> rows;
    if (!OpenRecords(
            *course.DB,
            Sql(QStringLiteral("SELECT * FROM ToDo WHERE SyllabusID = ? ORDER BY Number"), {id}),
            rows)) {
        DebugMessage(QStringLiteral("Unable to load syllabus items."));
        return false;
    }
    for (; !rows->IsEOF(); rows->MoveNext()) {
        const qint32 type = GetLongField(*rows, QStringLiteral("ObjType"));
        const qint32 objectID = GetLongField(*rows, QStringLiteral("ObjID"));
        CourseObject* object = course.GetObject(type, objectID);
        if (IsCourseObject(object))
            list.append(object);
        else
            ShowMessage(QStringLiteral("Unable to load course object: ") +
                        course.ObjToStr(type, objectID));
    }
    return true;
}

} // namespace

bool Syllabus::Load(qint32 id)
{
    Course* course = OpenCourse();
    if (!course) {
        DebugError(Err::ObjectNotSet,
                   QStringLiteral("Unable to load syllabus ID ") + KeyOf(id) + QLatin1Char('.'));
        return false;
    }
    List.clear();
    if (id == 0) {
        List.append(course);
        Name = QStringLiteral("Entire Course");
        ID = 0;
        return true;
    }
    std::unique_ptr<RecordSet> row;
    if (!OpenRecords(*course->DB, Sql(QStringLiteral("SELECT * FROM Syllabus WHERE ID = ?"), {id}),
                     row))
        return false;
    if (row->IsEOF()) {
        DebugMessage(QStringLiteral("Unable to locate syllabus ID ") + KeyOf(id) +
                     QLatin1Char('.'));
        return false;
    }
    Name = GetStrField(*row, QStringLiteral("Name"));
    ID = id;
    if (!LoadItems(*course, id, List))
        return false;
    return !List.isEmpty();
}

bool Syllabus::Save()
{
    if (ID == 0) {
        DebugMessage(QStringLiteral("Can't modify the default syllabus."));
        return false;
    }
    Course* course = OpenCourse();
    if (!course)
        return false;
    std::unique_ptr<RecordSet> table;
    if (!OpenRecords(*course->DB, QStringLiteral("Syllabus"), table, QStringLiteral("IDIndex")))
        return false;
    bool isNew = ID == -1;
    if (!isNew) {
        table->Seek(QStringLiteral("="), ID);
        if (table->NoMatch()) {
            DebugMessage(QStringLiteral("Unable to locate syllabus ID: ") + KeyOf(ID));
            isNew = true;
        }
    }
    const int started = isNew ? table->AddNew() : table->Edit();
    if (started != 0) {
        DebugError(started, QStringLiteral("Syllabus"));
        return false;
    }
    SetStrField(*table, QStringLiteral("Name"), Name);
    if (const int error = table->Update(); error != 0) {
        DebugError(error, QStringLiteral("Syllabus"));
        return false;
    }
    if (isNew) {
        table->SetBookmark(table->LastModified());
        ID = GetLongField(*table, QStringLiteral("ID"));
    } else if (!ExecuteSQL(*course->DB,
                           Sql(QStringLiteral("DELETE FROM ToDo WHERE SyllabusID = ?"), {ID}))) {
        return false;
    }
    table.reset();
    std::unique_ptr<RecordSet> items;
    if (!OpenRecords(*course->DB, QStringLiteral("ToDo"), items))
        return false;
    for (qsizetype n = 0; n < List.size(); ++n) {
        if (const int error = items->AddNew(); error != 0) {
            DebugError(error, QStringLiteral("ToDo"));
            return false;
        }
        SetLongField(*items, QStringLiteral("SyllabusID"), ID);
        SetLongField(*items, QStringLiteral("ObjType"), List.at(n)->ObjType());
        SetLongField(*items, QStringLiteral("ObjID"), List.at(n)->ID);
        SetLongField(*items, QStringLiteral("Number"), qint32(n + 1));
        if (const int error = items->Update(); error != 0) {
            DebugError(error, QStringLiteral("ToDo"));
            return false;
        }
    }
    return true;
}

QList<QPair<qint32, QString>> StoredSyllabi()
{
    QList<QPair<qint32, QString>> syllabi;
    Course* course = OpenCourse();
    std::unique_ptr<RecordSet> rows;
    if (!course || !OpenRecords(*course->DB, QStringLiteral("Syllabus"), rows))
        return syllabi;
    for (; !rows->IsEOF(); rows->MoveNext())
        syllabi.append({GetLongField(*rows, QStringLiteral("ID")),
                        GetStrField(*rows, QStringLiteral("Name"))});
    return syllabi;
}

bool DeleteStoredSyllabus(qint32 id)
{
    Course* course = OpenCourse();
    if (!course)
        return false;
    return ExecuteSQL(*course->DB,
                      Sql(QStringLiteral("DELETE FROM Syllabus WHERE ID = ?"), {id})) &&
           ExecuteSQL(*course->DB,
                      Sql(QStringLiteral("DELETE FROM ToDo WHERE SyllabusID = ?"), {id}));
}
