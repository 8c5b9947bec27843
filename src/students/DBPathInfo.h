#pragma once

#include <QDialog>
#include <array>
#include <memory>

class PathInfoEntry;
class QLineEdit;

namespace Ui {
class DBPathInfo;
}

// "Path Info": the program's sound and tutorial directories and the open course's lab-file and
// answer directories.
class DBPathInfo : public QDialog
{
    Q_OBJECT

public:
    explicit DBPathInfo(PathInfoEntry& entry, QWidget* parent = nullptr);
    ~DBPathInfo() override;

private:
    void ReadEntry();
    void Browse(int box);
    void Accept();

    std::unique_ptr<Ui::DBPathInfo> m_ui;
    PathInfoEntry& m_entry;
    std::array<QLineEdit*, 4> m_directories{};
};
