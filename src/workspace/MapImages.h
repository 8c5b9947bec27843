#pragma once

#include <QString>
#include <QtGlobal>

class TreeItem;

// How the course map names, tags and pictures the objects it shows. A node's key is the object's
// ID followed by a letter for its type ("17t"); its tag packs type and ID into one number; its
// picture is a 1-based index into the view or the edit picture list.

namespace MapMode {
constexpr int View = 0;
constexpr int Edit = 1;
} // namespace MapMode

// 2 to the power 20: IDs shown in a map stay below it.
constexpr qint64 TagTypeFactor = 1048576;

struct NodeCode
{
    int objType = 0;
    qint32 id = 0;
};

// The ID the map knows the object by (a labfile's combines its datafile and its task).
qint32 MapObjectID(const TreeItem& object);
QString NodeKey(const TreeItem& object);
QString NodeKey(const NodeCode& code);
qint64 NodeTag(const TreeItem& object);
qint64 NodeTag(const NodeCode& code);
NodeCode DecodeNodeTag(qint64 tag);
QString NodeText(const TreeItem& object);
// The object's to-do mark: 0 not marked, 1 marked, 2 partly; workbooks are never marked.
qint16 ToDoMark(const TreeItem& object);

// 0 not done, 1 done and passed, 2 done below the passing score, 3 a task done by skipping it.
int CompletionState(const TreeItem& object, qint16 passingScore);
// The picture index for the object in the image mode, judged against the signed-in student's
// passing score.
qint16 MapImage(const TreeItem& object, int imageMode);
qint16 MapImage(const TreeItem& object, int imageMode, qint16 passingScore);
// What a node's picture says, in words for a screen reader: "done", "skipped", "to do", ...,
// and in edit mode its check box ("checked", "partly checked", "not checked"); "" for no picture.
QString MapImageState(int image, int imageMode);
