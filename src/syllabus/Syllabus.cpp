#include "syllabus/Syllabus.h"

#include "common/Dialogs.h"
#include "common/ErrorLog.h"
#include "common/ErrorNumbers.h"
#include "common/Paths.h"
#include "common/Services.h"
#include "course/Course.h"
#include "course/DatabaseAccess.h"
#include "syllabus/SyllabusFile.h"
#include "syllabus/SyllabusSession.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

Course* OpenCourse()
{
    const SyllabusSession* session = StoredSyllabusSession();
    return session ? session->OpenedCourse() : nullptr;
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

bool AskYesNo(const QString& question)
{
    return ShowQuestion(question, MsgBox::YesNo | MsgBox::DefaultButton2) == MsgBox::Yes;
}

// The whole file or nothing; the reason when it cannot be written.
std::optional<QString> WriteAtomically(const QString& fileName, const QByteArray& bytes)
{
    QSaveFile file(fileName);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return std::nullopt;
    return file.errorString();
}

// A failed export or import is the student's to know, not only the log's: what failed and where.
void ShowFileFailure(const QString& what, const QString& fileName, const QString& reason)
{
    const QString& nl = appGlobals().NL;
    DebugError(Err::PathFileAccess, fileName);
    ShowMessage(what + nl + fileName + nl + reason);
}

void ShowCorruptFile(const QString& fileName)
{
    ShowMessage(QStringLiteral("Error reading syllabus: ") + fileName + appGlobals().NL +
                QStringLiteral("File may be corrupt or exported by a different version of "
                               "Korilo Workshop."));
}

// The file's content; nullopt after telling the user why there is none. A named pipe or a device
// under a .syl name is refused at once, never waited on.
std::optional<SyllabusFileContent> ReadSyllabusFile(const QString& fileName)
{
    QByteArray bytes;
    int error = 0;
    switch (ReadOutsideFile(fileName, MaxSyllabusFileBytes, bytes, error)) {
    case OutsideFile::Read:
        break;
    case OutsideFile::NotRegular:
        ShowFileFailure(QStringLiteral("Unable to read the syllabus file:"), fileName,
                        QStringLiteral("It is not a file but a folder, a pipe or a device."));
        return std::nullopt;
    case OutsideFile::Failed:
    case OutsideFile::Link:
        ShowFileFailure(QStringLiteral("Unable to read the syllabus file:"), fileName,
                        PlainErrorText(error));
        return std::nullopt;
    case OutsideFile::TooLarge:
        ShowCorruptFile(fileName);
        return std::nullopt;
    }
    std::optional<SyllabusFileContent> content = ParseSyllabusFile(bytes);
    if (!content)
        ShowCorruptFile(fileName);
    return content;
}

// Whether the user takes a syllabus made for another course or another version of this one.
bool AcceptsCourse(const Course& course, const SyllabusFileContent& content)
{
    const QString& nl = appGlobals().NL;
    if (content.courseName.compare(course.Name, Qt::CaseInsensitive) != 0)
        return AskYesNo(QStringLiteral("This syllabus is not for course ") + course.Name +
                        QLatin1Char('.') + nl + QStringLiteral("Do you want to import it anyway?"));
    if (content.courseVersion.compare(course.Version, Qt::CaseInsensitive) != 0)
        return AskYesNo(QStringLiteral("This syllabus is for version ") + content.courseVersion +
                        QStringLiteral(" of this course.") + nl +
                        QStringLiteral("You are running version ") + course.Version +
                        QLatin1Char('.') + nl + QStringLiteral("Do you want to import it anyway?"));
    return true;
}

CourseObject* FindItem(Course& course, const SyllabusFileItem& item)
{
    // The course answers any ID for its own type, so the ID is checked here.
    if (item.type == ObjectType::Course)
        return item.id == course.ID ? &course : nullptr;
    if (item.type < ObjectType::Goal || item.type > ObjectType::Task)
        return nullptr;
    // A syllabus of another version names items this course lacks: they are counted, not
    // logged as errors one by one.
    if (!course.HasObject(item.type, item.id))
        return nullptr;
    CourseObject* object = course.GetObject(item.type, item.id);
    return IsCourseObject(object) && object->ObjType() == item.type ? object : nullptr;
}

// The items found in the course, each once, and how many were not found.
QList<CourseObject*> FindItems(Course& course, const QList<SyllabusFileItem>& items,
                               qsizetype& missing)
{
    QList<CourseObject*> found;
    missing = 0;
    for (const SyllabusFileItem& item : items) {
        CourseObject* object = FindItem(course, item);
        if (!object)
            ++missing;
        else if (!found.contains(object))
            found.append(object);
    }
    return found;
}

bool AcceptsMissing(qsizetype missing, qsizetype read)
{
    return missing == 0 ||
           AskYesNo(QStringLiteral("Unable to find ") + QString::number(missing) +
                    QStringLiteral(" of ") + QString::number(read) +
                    QStringLiteral(" objects in the imported syllabus.") + appGlobals().NL +
                    QStringLiteral("Do you want to save it anyway?"));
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

bool Syllabus::Export(const QString& fileName)
{
    Course* course = OpenCourse();
    if (!course) {
        DebugError(Err::ObjectNotSet, QStringLiteral("Unable to export syllabus."));
        return false;
    }
    const QString& nl = appGlobals().NL;
    if (QFileInfo::exists(fileName) &&
        !AskYesNo(QStringLiteral("Export file already exists:") + nl + fileName + nl +
                  QStringLiteral("Do you want to overwrite it?")))
        return false;
    SyllabusFileContent content{course->Name, course->Version, Name, {}};
    for (const CourseObject* object : List)
        content.items.append({object->ObjType(), object->ID});
    if (const std::optional<QString> failure =
            WriteAtomically(fileName, FormatSyllabusFile(content))) {
        ShowFileFailure(QStringLiteral("Unable to export the syllabus to:"), fileName, *failure);
        return false;
    }
    return true;
}

bool Syllabus::Import(const QString& fileName)
{
    Course* course = OpenCourse();
    if (!course) {
        DebugError(Err::ObjectNotSet, QStringLiteral("Unable to import syllabus."));
        return false;
    }
    if (!QFileInfo::exists(fileName)) {
        ShowQuestion(QStringLiteral("Import file not found:") + appGlobals().NL + fileName,
                     MsgBox::OkCancel);
        return false;
    }
    const std::optional<SyllabusFileContent> content = ReadSyllabusFile(fileName);
    if (!content || !AcceptsCourse(*course, *content))
        return false;
    qsizetype missing = 0;
    QList<CourseObject*> found = FindItems(*course, content->items, missing);
    if (!AcceptsMissing(missing, content->items.size()))
        return false;
    QString answer;
    if (!appDialogs().Ask(QStringLiteral("Syllabus Name"),
                          QStringLiteral("What would you like to name the imported syllabus?"), 50,
                          false, content->syllabusName, answer))
        return false;
    Name = answer;
    ID = -1;
    List = std::move(found);
    return Save();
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
