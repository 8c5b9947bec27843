#pragma once

#include "ClassToolsPresenter.h"

#include <QPointer>
#include <QWidget>

// The class commands with the open-file dialog, a question and a message box for the outcome.
class ClassToolsDialogs : public ClassToolsPresenter
{
public:
    explicit ClassToolsDialogs(QString registryFilePath);

    void setParentWindow(QWidget* parent) { m_parent = parent; }
    void importRoster(const QString& courseId) override;
    void giveSyllabus(const QString& courseId) override;
    std::optional<QString> chooseCourse(const QStringList& courseIds) override;

private:
    QString m_registryFilePath;
    QPointer<QWidget> m_parent;
};
