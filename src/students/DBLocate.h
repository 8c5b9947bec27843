#pragma once

#include "common/HelpContextOwner.h"

#include <QDialog>
#include <memory>

namespace Ui {
class DBLocate;
}

// "Locate File": asks where a file or directory is. OK hands back the location as typed.
class DBLocate : public QDialog, public HelpContextOwner
{
    Q_OBJECT

public:
    DBLocate(const QString& location, const QString& fileName, const QString& description,
             int helpContext, QWidget* parent = nullptr);
    ~DBLocate() override;

    QString Location() const;
    int HelpContext() const override { return m_helpContext; }

private:
    void Browse();

    std::unique_ptr<Ui::DBLocate> m_ui;
    QString m_fileName;
    int m_helpContext;
};
