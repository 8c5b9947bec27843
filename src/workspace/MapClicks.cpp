#include "workspace/MapClicks.h"

#include "workspace/RoadmapRules.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QTreeWidget>

MapClicks::MapClicks(QTreeWidget* tree) : QObject(tree), m_tree(tree), m_viewport(tree->viewport())
{
    tree->installEventFilter(this);
    m_viewport->installEventFilter(this);
    connect(tree, &QTreeWidget::itemClicked, this, &MapClicks::NodeClicked);
    connect(tree, &QTreeWidget::currentItemChanged, this, &MapClicks::CurrentNodeChanged);
}

bool MapClicks::Toggles(int depth) const
{
    return m_pressX == -1 || InCheckBoxZone(m_pressX, depth);
}

bool MapClicks::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_tree && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Space clicks the current node's check box, as a press inside it does.
        if (key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier &&
            m_tree->currentItem()) {
            m_pressX = -1;
            emit NodeClicked(m_tree->currentItem());
            return true;
        }
        // Without Shift the key only selects: no check box stands left of the tree's edge.
        m_pressX = key->modifiers().testFlag(Qt::ShiftModifier) ? -1 : NoBox;
        // The tree moves its current node after us; that move is the key's node click.
        m_keyNavigation = true;
    } else if (watched == m_tree && event->type() == QEvent::KeyRelease) {
        m_keyNavigation = false;
    } else if (watched == m_viewport && event->type() == QEvent::MouseButtonPress) {
        m_keyNavigation = false;
        m_pressX = static_cast<QMouseEvent*>(event)->position().x();
    }
    return QObject::eventFilter(watched, event);
}

void MapClicks::CurrentNodeChanged(QTreeWidgetItem* node)
{
    if (m_keyNavigation && node) {
        m_keyNavigation = false;
        emit NodeClicked(node);
    }
}
