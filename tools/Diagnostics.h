#pragma once

#include "CourseModel.h"

#include <QStringList>

// The errors found in a course source or database, each one line, in the order found. A message
// with a source position starts with "file:line:column: ".
class Diagnostics
{
public:
    explicit Diagnostics(QString sourceFile = {}) : m_sourceFile(std::move(sourceFile)) {}

    void Error(const SourceMark& at, const QString& text);
    void Error(const QString& text) { Error(SourceMark{}, text); }

    const QStringList& Messages() const { return m_messages; }
    int Count() const { return static_cast<int>(m_messages.size()); }
    bool HasErrors() const { return !m_messages.isEmpty(); }

private:
    QString m_sourceFile;
    QStringList m_messages;
};
