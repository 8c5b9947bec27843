#pragma once

#include "common/Dialogs.h"
#include "common/HelpContextOwner.h"
#include "common/LabCheck.h"

#include <QDialog>

class QPushButton;
class QTreeWidget;

// "Lab Check": every check of a task's lab, passed or failed, with its reason, and the three
// ways on. Closing the window without a choice goes back to the lab: nothing is lost that way.
class DBLabCheck : public QDialog, public HelpContextOwner
{
    Q_OBJECT

public:
    DBLabCheck(const QString& taskName, const QList<LabCheckResult>& results,
               QWidget* parent = nullptr);

    LabCheckChoice Choice() const { return m_choice; }
    QTreeWidget* List() const { return m_list; }
    QPushButton* Button(LabCheckChoice choice) const;
    int HelpContext() const override;

private:
    void AddButton(LabCheckChoice choice, const QString& caption);

    QTreeWidget* m_list = nullptr;
    QList<QPair<LabCheckChoice, QPushButton*>> m_buttons;
    LabCheckChoice m_choice = LabCheckChoice::BackToLab;
};
