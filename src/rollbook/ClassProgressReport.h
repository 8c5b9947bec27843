#pragma once

#include "ClassExport.h"
#include "ClassReport.h"
#include "ItemAnalysis.h"

#include <QDateTime>

#include <QString>
#include <optional>

// What the Class Progress window shows and does, without the window: the report of one course,
// read again on request, a student's goals and skills, and the exports.
class ClassProgressReport
{
public:
    ClassProgressReport(QString registryFilePath, QString courseId);

    // Reads the registry and every journal again; false when the course is no longer registered
    // (the report is empty then).
    bool refresh();
    const ClassReport& report() const { return m_report; }
    bool courseRegistered() const { return m_registered; }
    // One line on how many journals were read and how many could not be.
    QString summaryText() const;
    // The goals and skills of the student in row studentRow of report().students.
    JournalDetails details(qsizetype studentRow) const;
    // The reason when the file cannot be written. An xAPI file names its actors on the
    // registry's account home page; dropped gets the students it holds no statements for.
    std::optional<QString> exportTo(const QString& path, ClassExport::Format format,
                                    QStringList* dropped = nullptr) const;
    QString accountHomePage() const { return m_accountHomePage; }
    // Per question of the course, how the class answered it, read from the journals.
    ItemAnalysisReport itemAnalysis() const;
    // The printable report: the class table and the item analysis, dated when.
    QString printableReport(const QDateTime& when) const;

private:
    QString m_registryFilePath;
    QString m_courseId;
    ClassReport m_report;
    QString m_accountHomePage = ClassExport::defaultAccountHomePage();
    bool m_registered = false;
};
