#include "workspace/MapImages.h"

#include "common/ErrorLog.h"
#include "course/CourseObject.h"
#include "course/Labfile.h"
#include "course/Task.h"
#include "course/Workbook.h"
#include "session/Session.h"
#include "students/Student.h"

namespace {

const CourseObject* AsCourseObject(const TreeItem& object)
{
    return IsCourseObject(&object) ? static_cast<const CourseObject*>(&object) : nullptr;
}

QChar KeyLetter(int objType)
{
    static const QString letters = QStringLiteral("?cgstlw");
    return objType >= 1 && objType < letters.size() ? letters.at(objType) : QLatin1Char('?');
}

// The first view picture of each course object type, by type 1 to 4.
constexpr qint16 ViewBase[] = {0, 1, 4, 7, 10};
// The first edit picture of each course object type and the pictures per check-box state.
constexpr qint16 EditBase[] = {0, 1, 10, 19, 28};
constexpr qint16 EditStride[] = {0, 3, 3, 3, 4};

constexpr qint16 WorkbookViewImage = 14;
constexpr qint16 WorkbookEditImage = 36;
constexpr qint16 LabfileEditBase = 37;

qint16 CourseObjectImage(const CourseObject& object, int imageMode, qint16 passingScore)
{
    const int type = object.ObjType();
    const int s = CompletionState(object, passingScore);
    if (imageMode != MapMode::Edit)
        return static_cast<qint16>(ViewBase[type] + s);
    return static_cast<qint16>(EditBase[type] + EditStride[type] * object.ToDo + s);
}

} // namespace

qint32 MapObjectID(const TreeItem& object)
{
    if (const CourseObject* courseObject = AsCourseObject(object))
        return courseObject->ID;
    switch (object.ObjType()) {
    case ObjectType::Labfile:
        return static_cast<const Labfile&>(object).ID;
    case ObjectType::Workbook:
        return static_cast<const Workbook&>(object).ID;
    }
    return 0;
}

QString NodeKey(const TreeItem& object)
{
    return NodeKey(NodeCode{object.ObjType(), MapObjectID(object)});
}

QString NodeKey(const NodeCode& code)
{
    return QString::number(code.id) + KeyLetter(code.objType);
}

qint64 NodeTag(const TreeItem& object)
{
    return NodeTag(NodeCode{object.ObjType(), MapObjectID(object)});
}

qint64 NodeTag(const NodeCode& code)
{
    return code.objType * TagTypeFactor + code.id;
}

NodeCode DecodeNodeTag(qint64 tag)
{
    return {static_cast<int>(tag / TagTypeFactor), static_cast<qint32>(tag % TagTypeFactor)};
}

QString NodeText(const TreeItem& object)
{
    switch (object.ObjType()) {
    case ObjectType::Task: {
        const auto& task = static_cast<const Task&>(object);
        return QStringLiteral("Task ") + QString::number(task.Num) + QStringLiteral(" - ") +
               task.Name;
    }
    case ObjectType::Labfile:
        return static_cast<const Labfile&>(object).Name();
    case ObjectType::Workbook:
        return static_cast<const Workbook&>(object).Name;
    }
    if (const CourseObject* courseObject = AsCourseObject(object))
        return courseObject->Name;
    return {};
}

int CompletionState(const TreeItem& object, qint16 passingScore)
{
    const CourseObject* courseObject = AsCourseObject(object);
    if (!courseObject || !courseObject->Done())
        return 0;
    if (object.ObjType() == ObjectType::Task && static_cast<const Task&>(object).Skipped != 0)
        return 3;
    return courseObject->Score < passingScore ? 2 : 1;
}

qint16 MapImage(const TreeItem& object, int imageMode)
{
    // Without a signed-in student there is no passing score to fall short of.
    const Student* student = appSession().CurrentStudent.get();
    return MapImage(object, imageMode, student ? student->PassingScore : 0);
}

qint16 MapImage(const TreeItem& object, int imageMode, qint16 passingScore)
{
    const bool edit = imageMode == MapMode::Edit;
    if (const CourseObject* courseObject = AsCourseObject(object))
        return CourseObjectImage(*courseObject, imageMode, passingScore);
    switch (object.ObjType()) {
    case ObjectType::Workbook:
        return edit ? WorkbookEditImage : WorkbookViewImage;
    case ObjectType::Labfile:
        if (edit)
            return static_cast<qint16>(LabfileEditBase + static_cast<const Labfile&>(object).ToDo);
        DebugMessage(QStringLiteral("No view images for datafiles."));
        return 0;
    }
    DebugMessage(QStringLiteral("Don't have images for this object type: ") +
                 QString::number(object.ObjType()));
    return 1;
}

qint16 ToDoMark(const TreeItem& object)
{
    if (object.ObjType() == ObjectType::Labfile)
        return static_cast<const Labfile&>(object).ToDo;
    if (IsCourseObject(&object))
        return static_cast<const CourseObject&>(object).ToDo;
    return 0;
}

namespace {

QString CompletionWords(int state)
{
    switch (state) {
    case 1:
        return QStringLiteral("done");
    case 2:
        return QStringLiteral("done, below the passing score");
    case 3:
        return QStringLiteral("skipped");
    default:
        return QStringLiteral("to do");
    }
}

QString MarkWords(int mark)
{
    switch (mark) {
    case 1:
        return QStringLiteral("checked");
    case 2:
        return QStringLiteral("partly checked");
    default:
        return QStringLiteral("not checked");
    }
}

// The pictures of one kind of object: where they start and how many completion states each
// check-box state has (0: the kind has no completion states).
struct PictureRun
{
    int first;
    int count;
    int states;
    QString kind;
};

QString RunWords(const PictureRun& run, int image, bool editMode)
{
    const int offset = image - run.first;
    if (run.states == 0)
        return editMode && !run.kind.isEmpty() ? run.kind + QStringLiteral(", ") + MarkWords(offset)
                                               : run.kind;
    const QString done = CompletionWords(offset % run.states);
    return editMode ? done + QStringLiteral(", ") + MarkWords(offset / run.states) : done;
}

} // namespace

QString MapImageState(int image, int imageMode)
{
    static const QList<PictureRun> view = {{1, 3, 3, {}},
                                           {4, 3, 3, {}},
                                           {7, 3, 3, {}},
                                           {10, 4, 4, {}},
                                           {14, 1, 0, QStringLiteral("workbook")}};
    static const QList<PictureRun> edit = {{1, 9, 3, {}},
                                           {10, 9, 3, {}},
                                           {19, 9, 3, {}},
                                           {28, 8, 4, {}},
                                           {36, 1, 0, QStringLiteral("workbook")},
                                           {37, 2, 0, QStringLiteral("lab file")}};
    const bool editMode = imageMode == MapMode::Edit;
    for (const PictureRun& run : editMode ? edit : view) {
        if (image >= run.first && image < run.first + run.count) {
            // A workbook has no check box.
            if (run.kind == QStringLiteral("workbook"))
                return run.kind;
            return RunWords(run, image, editMode);
        }
    }
    return {};
}
