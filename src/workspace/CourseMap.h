#pragma once

#include <QHash>
#include <QIcon>
#include <QList>
#include <QObject>
#include <QString>
#include <memory>

struct NodeCode;
class CourseObject;
class QTreeWidget;
class QTreeWidgetItem;
class TreeItem;
class WinHelp;

// The course map over one tree widget: fills it from a list of course objects, adds deeper levels
// only when they are needed, finds an object's node (making the path to it), turns a node back
// into its object and keeps every node's picture in step with its object. Each node carries its
// key (KeyRole), its tag (TagRole), its picture number (ImageRole) and, apart, its object's type
// (TypeRole) and ID (IdRole): the tag packs both into one number, which cannot hold every lab
// file's ID. The map belongs to its tree.
class CourseMap : public QObject
{
    Q_OBJECT

public:
    enum Role { KeyRole = Qt::UserRole + 1, TagRole, ImageRole, TypeRole, IdRole };
    // Puts the check box of a node at depth d at d times this many pixels.
    static constexpr int Indentation = 42;

    // The map of the tree, made (and the tree styled) on first use.
    static CourseMap& Of(QTreeWidget* tree);
    ~CourseMap() override;

    bool FillMap(int imageMode, const QList<CourseObject*>& objects);
    void AddChildNodes(QTreeWidgetItem* node, TreeItem* object, int imageMode, bool showWorkbooks,
                       bool showLabfiles);
    bool FindNode(TreeItem* object, int imageMode, bool showWorkbooks, bool showLabfiles,
                  QTreeWidgetItem*& node);
    // The object the node stands for; nullptr when it is no longer there.
    static TreeItem* NodeObject(const QTreeWidgetItem* node);
    static void SetNodeTag(QTreeWidgetItem* node, const TreeItem& object);
    // The type and ID of the node's object; type 0 for no node.
    static NodeCode Code(const QTreeWidgetItem* node);
    void MarkToDo(QTreeWidgetItem* node, TreeItem* object, bool mark, int imageMode);
    void UpdateChildIcons(QTreeWidgetItem* node, int imageMode);
    // Shows the document of a task or workbook: HTML in a help viewer, anything else through the
    // desktop.
    void OpenObjectFile(TreeItem* object);
    static void FreeMapLabfiles();

    // The node with the key, or nullptr.
    QTreeWidgetItem* NodeOfKey(const QString& key) const;
    // Sets the node's picture number and its picture from the list attached by FillMap.
    void SetNodeImage(QTreeWidgetItem* node, int image);
    QTreeWidget* Tree() const { return m_tree; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit CourseMap(QTreeWidget* tree);
    void StyleTree();
    void AttachPictures(int imageMode);
    QTreeWidgetItem* AddNode(QTreeWidgetItem* parent, const TreeItem& object, int imageMode);
    void AddLabfileNodes(QTreeWidgetItem* node, TreeItem* object, int imageMode);
    QTreeWidgetItem* NodeAt(const QModelIndex& index) const;
    void ForgetRows(const QModelIndex& parent, int first, int last);
    void ForgetSubtree(const QTreeWidgetItem* node);

    QTreeWidget* m_tree;
    QList<QIcon> m_pictures;
    int m_imageMode = 0;
    // A node leaves this index as it leaves the tree (the model's removal and reset signals), so
    // no entry outlives its node.
    QHash<QString, QTreeWidgetItem*> m_keys;
    std::unique_ptr<WinHelp> m_viewer;
};
