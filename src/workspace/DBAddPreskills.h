#pragma once

#include "common/DialogForm.h"
#include "common/HelpContextOwner.h"
#include "syllabus/PreskillsReview.h"

#include <QDialog>

class MapClicks;
class QTreeWidget;
class QTreeWidgetItem;

// "Syllabus Prerequisites": the prerequisite skills a syllabus lacks, as a map with check boxes,
// pre-marked with what the student has not done. OK hands back every marked object.
class DBAddPreskills : public QDialog, public DialogForm, public HelpContextOwner
{
    Q_OBJECT

public:
    DBAddPreskills(Course& course, QList<CourseObject*>& list, QWidget* parent = nullptr);
    ~DBAddPreskills() override;

    bool LoadForm() override;
    int HelpContext() const override;
    QTreeWidget* Map() const { return m_map; }

protected:
    void done(int result) override;

private:
    void NodeClick(QTreeWidgetItem* node);
    void NodeDoubleClick(QTreeWidgetItem* node);
    void Confirm();

    PreskillsReview m_review;
    QTreeWidget* m_map = nullptr;
    MapClicks* m_clicks = nullptr;
};
