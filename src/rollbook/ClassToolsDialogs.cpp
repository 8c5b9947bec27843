#include "ClassToolsDialogs.h"

#include "GiveSyllabus.h"
#include "MessageBoxIcon.h"
#include "RosterImport.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

using namespace Qt::StringLiterals;

namespace {

void showOutcome(QWidget* parent, const QString& title, bool succeeded, const QStringList& lines)
{
    QMessageBox box(succeeded ? QMessageBox::Information : QMessageBox::Warning, title,
                    lines.isEmpty() ? QString() : lines.constLast(), QMessageBox::Ok, parent);
    // Every student's line, to read or copy.
    box.setDetailedText(lines.join(u'\n'));
    nameMessageBoxIcon(box);
    box.exec();
}

} // namespace

ClassToolsDialogs::ClassToolsDialogs(QString registryFilePath)
    : m_registryFilePath(std::move(registryFilePath))
{
}

void ClassToolsDialogs::importRoster(const QString& courseId)
{
    const QString file =
        QFileDialog::getOpenFileName(m_parent, u"Import Roster ["_s + courseId + u']',
                                     QDir::homePath(), u"Class roster (*.csv);;All files (*)"_s);
    if (file.isEmpty())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const RosterImport::Result result = RosterImport::run(m_registryFilePath, courseId, file);
    QApplication::restoreOverrideCursor();
    showOutcome(m_parent, u"Import Roster"_s, result.succeeded(), result.lines());
}

std::optional<QString> ClassToolsDialogs::chooseCourse(const QStringList& courseIds)
{
    bool ok = false;
    const QString courseId =
        QInputDialog::getItem(m_parent, u"Import Roster"_s, u"Import a class roster into course:"_s,
                              courseIds, 0, false, &ok);
    if (!ok || courseId.isEmpty())
        return std::nullopt;
    return courseId;
}

void ClassToolsDialogs::giveSyllabus(const QString& courseId)
{
    const QString file =
        QFileDialog::getOpenFileName(m_parent, u"Give Syllabus ["_s + courseId + u']',
                                     QDir::homePath(), u"Korilo Syllabus (*.syl);;All files (*)"_s);
    if (file.isEmpty())
        return;
    QMessageBox ask(QMessageBox::Question, u"Give Syllabus"_s,
                    u"Make the syllabus each student's current syllabus?"_s,
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, m_parent);
    ask.setDefaultButton(QMessageBox::No);
    nameMessageBoxIcon(ask);
    const auto current = QMessageBox::StandardButton(ask.exec());
    if (current == QMessageBox::Cancel)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const GiveSyllabus::Result result =
        GiveSyllabus::run(m_registryFilePath, courseId, file, {}, current == QMessageBox::Yes);
    QApplication::restoreOverrideCursor();
    showOutcome(m_parent, u"Give Syllabus"_s, result.succeeded(), result.lines());
}
