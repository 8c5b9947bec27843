#include "workspace/DBAddPreskills.h"

#include "common/Globals.h"
#include "common/HelpContexts.h"
#include "common/Services.h"
#include "course/CourseObject.h"
#include "workspace/CourseMap.h"
#include "workspace/MapClicks.h"
#include "workspace/MapImages.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// Skills stand at the top of this map: their check boxes are at depth 0.
constexpr int SkillType = 3;
} // namespace

DBAddPreskills::DBAddPreskills(Course& course, QList<CourseObject*>& list, QWidget* parent)
    : QDialog(parent), m_review(course, list)
{
    setWindowTitle(QStringLiteral("Syllabus Prerequisites"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* text = new QLabel(QStringLiteral("The following skills are prerequisites for this "
                                           "syllabus.  Mark those that you want to have added to "
                                           "this syllabus."),
                            this);
    text->setWordWrap(true);
    m_map = new QTreeWidget(this);
    m_map->setExpandsOnDoubleClick(false);
    m_clicks = new MapClicks(m_map);
    connect(m_clicks, &MapClicks::NodeClicked, this, &DBAddPreskills::NodeClick);
    connect(m_map, &QTreeWidget::itemDoubleClicked, this, &DBAddPreskills::NodeDoubleClick);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    connect(buttons, &QDialogButtonBox::accepted, this, &DBAddPreskills::Confirm);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(m_map, 1);
    layout->addWidget(buttons);
    resize(420, 360);
}

DBAddPreskills::~DBAddPreskills() = default;

bool DBAddPreskills::LoadForm()
{
    return m_review.Open() && CourseMap::Of(m_map).FillMap(MapMode::Edit, m_review.Prerequisites());
}

int DBAddPreskills::HelpContext() const
{
    return HelpContexts::Preskills;
}

void DBAddPreskills::NodeClick(QTreeWidgetItem* node)
{
    TreeItem* object = CourseMap::NodeObject(node);
    if (!object || !m_clicks->Toggles(object->ObjType() - SkillType))
        return;
    CourseMap::Of(m_map).MarkToDo(node, object, ToDoMark(*object) != 1, MapMode::Edit);
}

void DBAddPreskills::NodeDoubleClick(QTreeWidgetItem* node)
{
    TreeItem* object = CourseMap::NodeObject(node);
    if (!object)
        return;
    CourseMap& map = CourseMap::Of(m_map);
    if (node->childCount() > 0)
        node->setExpanded(!node->isExpanded());
    map.AddChildNodes(node, object, MapMode::Edit, false, false);
    if (object->ObjType() == ObjectType::Task)
        map.OpenObjectFile(object);
}

void DBAddPreskills::Confirm()
{
    if (!m_review.Accept())
        return;
    appGlobals().DialogResult = 1;
    accept();
}

void DBAddPreskills::done(int result)
{
    m_review.Restore();
    QDialog::done(result);
}
