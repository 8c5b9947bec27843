#pragma once

#include "common/DialogForm.h"
#include "common/HelpContextOwner.h"
#include "syllabus/SyllabusEntry.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

// "Syllabus": the student's syllabi, the current one, and the commands that choose, show, edit,
// make, delete and exchange them.
class DBSyllabus : public QDialog, public DialogForm, public HelpContextOwner
{
    Q_OBJECT

public:
    explicit DBSyllabus(QWidget* parent = nullptr);
    ~DBSyllabus() override;

    bool LoadForm() override;
    int HelpContext() const override;

    QListWidget* Syllabi() const { return m_syllabi; }
    QLabel* CurSyllabus() const { return m_current; }
    // The button with this caption ("&Edit", "Done", ...); nullptr when there is none.
    QPushButton* Button(const QString& caption) const;

private:
    QPushButton* AddButton(const QString& caption, void (SyllabusEntry::*command)());
    void Run(void (SyllabusEntry::*command)());
    void ShowEntry();
    void SelectionChanged();

    SyllabusEntry m_entry;
    QListWidget* m_syllabi = nullptr;
    QLabel* m_current = nullptr;
    QList<QPushButton*> m_buttons;
    bool m_showing = false;
};
