#pragma once

#include "ClassProgressPresenter.h"

#include <QPointer>
#include <QString>
#include <QWidget>

// Reads a course's class progress and shows it in the Class Progress window over the directory
// window, with the save-file dialog for its exports and message boxes for its warnings.
class ClassProgressWindowPresenter : public ClassProgressPresenter
{
public:
    explicit ClassProgressWindowPresenter(QString registryFilePath);

    void setParentWindow(QWidget* parent) { m_parent = parent; }
    void present(const QString& courseId) override;

private:
    QString m_registryFilePath;
    QPointer<QWidget> m_parent;
};
