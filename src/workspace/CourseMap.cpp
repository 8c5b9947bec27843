#include "workspace/CourseMap.h"

#include "common/ErrorLog.h"
#include "common/ErrorNumbers.h"
#include "course/Course.h"
#include "course/Datafile.h"
#include "course/Labfile.h"
#include "course/Task.h"
#include "course/Workbook.h"
#include "session/Session.h"
#include "workspace/MapImages.h"
#include "workspace/MapItemDelegate.h"
#include "workspace/MapPictures.h"
#include "workspace/WinHelp.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTreeWidget>
#include <QUrl>

namespace {

Course* MapCourse()
{
    return appSession().CurrentCourse.get();
}

CourseObject* AsCourseObject(TreeItem* object)
{
    return IsCourseObject(object) ? static_cast<CourseObject*>(object) : nullptr;
}

TreeItem* ParentOf(TreeItem* object)
{
    if (CourseObject* courseObject = AsCourseObject(object))
        return courseObject->Parent;
    if (object && object->ObjType() == ObjectType::Workbook)
        return static_cast<Workbook*>(object)->Parent;
    return nullptr; // labfiles stand on their own
}

QString DocumentOf(TreeItem* object)
{
    if (!object)
        return {};
    if (object->ObjType() == ObjectType::Task)
        return static_cast<Task*>(object)->File();
    if (object->ObjType() == ObjectType::Workbook)
        return static_cast<Workbook*>(object)->File();
    return {};
}

void LoadSubtree(CourseObject* object)
{
    if (!object->HasChildren())
        return;
    for (CourseObject* child : object->Children())
        LoadSubtree(child);
}

// A map node keeps its object's type and ID as two numbers and answers its key, tag, type and
// ID from them: a map of thousands of nodes then stores four item roles fewer per node.
class MapNode : public QTreeWidgetItem
{
public:
    explicit MapNode(const QStringList& texts) : QTreeWidgetItem(texts, UserType) {}

    // The mode its picture was chosen for, which tells a screen reader what the picture shows.
    void SetImageMode(int imageMode) { m_imageMode = static_cast<qint8>(imageMode); }

    QVariant data(int column, int role) const override
    {
        // Said from the name and the picture when asked, rather than kept in every node.
        if (column == 0 && role == Qt::AccessibleTextRole) {
            const QString state =
                MapImageState(QTreeWidgetItem::data(0, CourseMap::ImageRole).toInt(), m_imageMode);
            return state.isEmpty() ? text(0) : text(0) + QStringLiteral(", ") + state;
        }
        if (column != 0 || !m_coded)
            return QTreeWidgetItem::data(column, role);
        switch (role) {
        case CourseMap::KeyRole:
            return NodeKey(m_code);
        case CourseMap::TagRole:
            return NodeTag(m_code);
        case CourseMap::TypeRole:
            return m_code.objType;
        case CourseMap::IdRole:
            return m_code.id;
        default:
            return QTreeWidgetItem::data(column, role);
        }
    }

    void setData(int column, int role, const QVariant& value) override
    {
        if (column == 0 && role == CourseMap::TagRole) {
            m_code = DecodeNodeTag(value.toLongLong());
            m_coded = true;
        } else if (column == 0 && role == CourseMap::TypeRole) {
            m_code.objType = value.toInt();
            m_coded = true;
        } else if (column == 0 && role == CourseMap::IdRole) {
            m_code.id = value.toInt();
            m_coded = true;
        } else if (!(column == 0 && role == CourseMap::KeyRole && m_coded)) {
            QTreeWidgetItem::setData(column, role, value);
        }
    }

private:
    NodeCode m_code;
    bool m_coded = false;
    qint8 m_imageMode = 0;
};

} // namespace

CourseMap& CourseMap::Of(QTreeWidget* tree)
{
    if (auto* map = tree->findChild<CourseMap*>(QString(), Qt::FindDirectChildrenOnly))
        return *map;
    return *new CourseMap(tree); // the tree owns its map
}

CourseMap::CourseMap(QTreeWidget* tree) : QObject(tree), m_tree(tree)
{
    StyleTree();
    QAbstractItemModel* model = m_tree->model();
    connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this, &CourseMap::ForgetRows);
    connect(model, &QAbstractItemModel::modelAboutToBeReset, this, [this] { m_keys.clear(); });
}

void CourseMap::ForgetRows(const QModelIndex& parent, int first, int last)
{
    for (int row = first; row <= last; ++row)
        ForgetSubtree(NodeAt(m_tree->model()->index(row, 0, parent)));
}

void CourseMap::ForgetSubtree(const QTreeWidgetItem* node)
{
    if (!node)
        return;
    m_keys.remove(node->data(0, KeyRole).toString());
    for (int n = 0; n < node->childCount(); ++n)
        ForgetSubtree(node->child(n));
}

CourseMap::~CourseMap() = default;

void CourseMap::StyleTree()
{
    m_tree->setColumnCount(1);
    m_tree->setHeaderHidden(true);
    // No decoration column before the top level: depth d starts at d * Indentation.
    m_tree->setRootIsDecorated(false);
    m_tree->setIndentation(Indentation);
    m_tree->setUniformRowHeights(true);
    m_tree->setItemDelegate(new MapItemDelegate(m_tree));
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The pictures themselves are drawn when the map is first filled, not at start-up.
    m_tree->setIconSize(MapPictures::SizeOf(MapMode::View));
    m_tree->setAccessibleName(QStringLiteral("Course map"));
    m_tree->installEventFilter(this);
}

// Enter opens a node as a double click does, so the map can be walked by keys alone.
bool CourseMap::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_tree && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (enter && key->modifiers() == Qt::NoModifier && m_tree->currentItem()) {
            emit m_tree->itemDoubleClicked(m_tree->currentItem(), 0);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void CourseMap::AttachPictures(int imageMode)
{
    const MapPictures& pictures = MapPictures::Shared();
    m_pictures = pictures.Icons(imageMode);
    m_imageMode = imageMode;
    m_tree->setIconSize(MapPictures::SizeOf(imageMode));
}

bool CourseMap::FillMap(int imageMode, const QList<CourseObject*>& objects)
{
    m_tree->clear();
    m_keys.clear();
    AttachPictures(imageMode);
    for (CourseObject* object : objects) {
        if (!object) {
            DebugError(Err::ObjectNotSet, QStringLiteral("FillMap"));
            return false;
        }
        QTreeWidgetItem* node = AddNode(nullptr, *object, imageMode);
        if (!node)
            return false;
        m_tree->scrollToItem(node);
    }
    FreeMapLabfiles();
    return true;
}

void CourseMap::AddChildNodes(QTreeWidgetItem* node, TreeItem* object, int imageMode,
                              bool showWorkbooks, bool showLabfiles)
{
    if (!node || !object)
        return;
    CourseObject* courseObject = AsCourseObject(object);
    if (node->childCount() == 0 && courseObject && courseObject->HasChildren()) {
        if (showWorkbooks && courseObject->HasWorkbooks()) {
            if (ObjectCollection<Workbook>* workbooks = courseObject->Workbooks()) {
                for (Workbook* workbook : *workbooks)
                    AddNode(node, *workbook, imageMode);
            }
        }
        for (CourseObject* child : courseObject->Children())
            AddNode(node, *child, imageMode);
        node->setExpanded(true);
    }
    if (showLabfiles && object->ObjType() == ObjectType::Task)
        AddLabfileNodes(node, object, imageMode);
}

void CourseMap::AddLabfileNodes(QTreeWidgetItem* node, TreeItem* object, int imageMode)
{
    auto* task = static_cast<Task*>(object);
    Course* course = task->OwnerCourse();
    if (!course || node->childCount() == task->Datafiles.Count())
        return;
    for (Datafile* datafile : task->Datafiles) {
        // Another map may have made the labfile already; a node of this map is not made twice.
        Labfile* labfile = nullptr;
        if (!course->GetLabfile(*task, *datafile, labfile) &&
            !course->AddLabfile(*datafile, *task, labfile))
            continue;
        if (!NodeOfKey(NodeKey(*labfile)))
            AddNode(node, *labfile, imageMode);
    }
    node->setExpanded(true);
}

bool CourseMap::FindNode(TreeItem* object, int imageMode, bool showWorkbooks, bool showLabfiles,
                         QTreeWidgetItem*& node)
{
    node = nullptr;
    if (!object)
        return false;
    const QString key = NodeKey(*object);
    node = NodeOfKey(key);
    if (node)
        return true;
    TreeItem* parent = ParentOf(object);
    if (!parent) {
        DebugMessage(QStringLiteral("Should not be possible to not find course node."));
        return false;
    }
    QTreeWidgetItem* parentNode = nullptr;
    if (!FindNode(parent, imageMode, showWorkbooks, showLabfiles, parentNode))
        return false;
    AddChildNodes(parentNode, parent, imageMode, showWorkbooks, showLabfiles);
    node = NodeOfKey(key);
    if (!node) {
        DebugError(Err::ItemNotFound, QStringLiteral("Map node ") + key);
        return false;
    }
    return true;
}

TreeItem* CourseMap::NodeObject(const QTreeWidgetItem* node)
{
    Course* course = MapCourse();
    if (!node || !course)
        return nullptr;
    const NodeCode code = Code(node);
    switch (code.objType) {
    case ObjectType::Workbook:
        return course->AllWorkbooks.Item(KeyOf(code.id));
    case ObjectType::Labfile:
        return course->Labfiles.Item(KeyOf(code.id));
    }
    return course->GetObject(code.objType, code.id);
}

void CourseMap::SetNodeTag(QTreeWidgetItem* node, const TreeItem& object)
{
    if (!node)
        return;
    node->setData(0, TagRole, NodeTag(object));
    node->setData(0, TypeRole, object.ObjType());
    node->setData(0, IdRole, MapObjectID(object));
}

NodeCode CourseMap::Code(const QTreeWidgetItem* node)
{
    if (!node)
        return {};
    return {node->data(0, TypeRole).toInt(), node->data(0, IdRole).toInt()};
}

void CourseMap::MarkToDo(QTreeWidgetItem* node, TreeItem* object, bool mark, int imageMode)
{
    if (!node || !object)
        return;
    if (object->ObjType() == ObjectType::Labfile) {
        static_cast<Labfile*>(object)->ToDo = mark ? 1 : 0;
    } else if (CourseObject* courseObject = AsCourseObject(object)) {
        // Marks reach loaded objects only: a checked box must cover everything below it.
        if (mark)
            LoadSubtree(courseObject);
        courseObject->OwnerCourse()->SetToDo(courseObject, mark);
        courseObject->OwnerCourse()->MarkLabfiles(courseObject, mark);
    }
    SetNodeImage(node, MapImage(*object, imageMode));
    UpdateChildIcons(node, imageMode);
    // The marks of the ancestors changed with it; the walk ends at the top of this map.
    TreeItem* ancestor = ParentOf(object);
    QTreeWidgetItem* ancestorNode = node->parent();
    while (ancestor && ancestorNode) {
        SetNodeImage(ancestorNode, MapImage(*ancestor, imageMode));
        ancestor = ParentOf(ancestor);
        ancestorNode = ancestorNode->parent();
    }
}

void CourseMap::UpdateChildIcons(QTreeWidgetItem* node, int imageMode)
{
    if (!node)
        return;
    for (int n = 0; n < node->childCount(); ++n) {
        QTreeWidgetItem* child = node->child(n);
        if (Code(child).objType >= ObjectType::Workbook)
            continue; // workbooks keep their picture
        if (TreeItem* object = NodeObject(child)) {
            SetNodeImage(child, MapImage(*object, imageMode));
            UpdateChildIcons(child, imageMode);
        }
    }
}

void CourseMap::OpenObjectFile(TreeItem* object)
{
    const QString file = DocumentOf(object);
    if (file.isEmpty())
        return;
    if (!QFileInfo(file).isFile()) {
        DebugError(Err::FileNotFound, file);
        return;
    }
    if (!WinHelp::IsHelpDocument(file)) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(file));
        return;
    }
    if (m_viewer && m_viewer->Viewer()) {
        m_viewer->SetContext(file);
        return;
    }
    m_viewer = std::make_unique<WinHelp>();
    if (!m_viewer->Init(nullptr, file))
        m_viewer.reset();
}

void CourseMap::FreeMapLabfiles()
{
    if (Course* course = MapCourse())
        course->FreeLabfiles();
}

QTreeWidgetItem* CourseMap::NodeOfKey(const QString& key) const
{
    return m_keys.value(key);
}

void CourseMap::SetNodeImage(QTreeWidgetItem* node, int image)
{
    if (!node)
        return;
    node->setData(0, ImageRole, image);
    node->setIcon(0, image >= 1 && image <= m_pictures.size() ? m_pictures.at(image - 1) : QIcon());
    // A screen reader cannot see the picture: the node's name carries what it shows.
    if (node->type() == QTreeWidgetItem::UserType) {
        static_cast<MapNode*>(node)->SetImageMode(m_imageMode);
        return;
    }
    const QString state = MapImageState(image, m_imageMode);
    node->setData(0, Qt::AccessibleTextRole,
                  state.isEmpty() ? node->text(0) : node->text(0) + QStringLiteral(", ") + state);
}

QTreeWidgetItem* CourseMap::AddNode(QTreeWidgetItem* parent, const TreeItem& object, int imageMode)
{
    const QString key = NodeKey(object);
    if (NodeOfKey(key)) {
        DebugError(Err::DuplicateKey, QStringLiteral("Map node ") + key);
        return nullptr;
    }
    auto node = std::make_unique<MapNode>(QStringList{NodeText(object)});
    node->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    SetNodeTag(node.get(), object); // which gives the node its key
    SetNodeImage(node.get(), MapImage(object, imageMode));
    QTreeWidgetItem* added = node.release(); // the tree owns it from here
    if (parent)
        parent->addChild(added);
    else
        m_tree->addTopLevelItem(added);
    m_keys.insert(key, added);
    return added;
}

QTreeWidgetItem* CourseMap::NodeAt(const QModelIndex& index) const
{
    if (!index.parent().isValid())
        return m_tree->topLevelItem(index.row());
    QTreeWidgetItem* parent = NodeAt(index.parent());
    return parent ? parent->child(index.row()) : nullptr;
}
