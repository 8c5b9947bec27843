#pragma once

#include <QDialog>
#include <memory>

class PreferencesEntry;

namespace Ui {
class DBProperties;
}

// "Preferences": the signed-in student's preferences and the course's multi-user switch, with
// the ways to the student-info and path windows.
class DBProperties : public QDialog
{
    Q_OBJECT

public:
    explicit DBProperties(PreferencesEntry& entry, QWidget* parent = nullptr);
    ~DBProperties() override;

private:
    void ShowEntry();
    void ReadEntry();
    void Accept();

    std::unique_ptr<Ui::DBProperties> m_ui;
    PreferencesEntry& m_entry;
};
