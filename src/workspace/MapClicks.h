#pragma once

#include <QObject>

class QTreeWidget;
class QTreeWidgetItem;

// The node clicks of a course map with check boxes: a mouse click on a node, a node reached
// with the keys, which counts as clicked, or Space on the current node, which clicks its box. It
// remembers where the last press landed, so the window can tell a click in a node's check box from
// one on its text.
class MapClicks : public QObject
{
    Q_OBJECT

public:
    explicit MapClicks(QTreeWidget* tree);

    // Whether the last click toggles the mark of a node whose check box is at this depth: it came
    // from a key pressed with Shift, or from a press inside the box.
    bool Toggles(int depth) const;
    // A press at x pixels from the tree's left edge; -1: the next click toggles wherever it is.
    void SetPressX(double x) { m_pressX = x; }

signals:
    void NodeClicked(QTreeWidgetItem* node);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CurrentNodeChanged(QTreeWidgetItem* node);

    // Kept apart: events still arrive while the tree is being destroyed.
    QTreeWidget* m_tree;
    QWidget* m_viewport;
    static constexpr double NoBox = -100;
    double m_pressX = 0;
    bool m_keyNavigation = false;
};
