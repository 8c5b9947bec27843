#include "ClassProgressReport.h"

#include "ClassProgress.h"
#include "JournalReader.h"
#include "PrintedReport.h"
#include "RegistrySnapshot.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

QString counted(qsizetype count, const QString& one, const QString& many)
{
    return QString::number(count) + u' ' + (count == 1 ? one : many);
}

qsizetype countWith(const ClassReport& report, JournalStatus status)
{
    return std::count_if(report.students.cbegin(), report.students.cend(),
                         [status](const StudentProgress& s) { return s.journal.status == status; });
}

} // namespace

ClassProgressReport::ClassProgressReport(QString registryFilePath, QString courseId)
    : m_registryFilePath(std::move(registryFilePath)), m_courseId(std::move(courseId))
{
    m_report.courseId = m_courseId;
    m_report.courseName = m_courseId;
}

bool ClassProgressReport::refresh()
{
    const RegistrySnapshot registry = RegistrySnapshot::readFile(m_registryFilePath);
    std::optional<ClassReport> report = ClassProgress::read(registry, m_courseId);
    m_accountHomePage = ClassExport::accountHomePage(registry);
    m_registered = report.has_value();
    if (report) {
        m_report = std::move(*report);
    } else {
        m_report.students.clear();
    }
    return m_registered;
}

QString ClassProgressReport::summaryText() const
{
    if (!m_registered)
        return u"The course "_s + m_courseId + u" is no longer registered."_s;
    const qsizetype students = m_report.students.size();
    return counted(students, u"student"_s, u"students"_s) + u": "_s +
           counted(countWith(m_report, JournalStatus::Read), u"journal read"_s,
                   u"journals read"_s) +
           u", "_s + QString::number(countWith(m_report, JournalStatus::Missing)) +
           u" not found, "_s + QString::number(countWith(m_report, JournalStatus::Unreadable)) +
           u" cannot be read"_s;
}

JournalDetails ClassProgressReport::details(qsizetype studentRow) const
{
    if (studentRow < 0 || studentRow >= m_report.students.size())
        return {};
    const StudentProgress& student = m_report.students[studentRow];
    if (student.journalPath.isEmpty())
        return {JournalStatus::Missing, student.journal.problem, {}};
    return JournalReader::readDetails(student.journalPath);
}

std::optional<QString> ClassProgressReport::exportTo(const QString& path,
                                                     ClassExport::Format format,
                                                     QStringList* dropped) const
{
    if (format == ClassExport::Format::Xapi && !ClassExport::isValidHomePage(m_accountHomePage))
        return u"the registry's XapiHomePage is no http or https address: "_s + m_accountHomePage;
    return ClassExport::writeFile(path,
                                  ClassExport::render(m_report, format, m_accountHomePage, dropped));
}

ItemAnalysisReport ClassProgressReport::itemAnalysis() const
{
    return ItemAnalysis::read(m_report);
}

QString ClassProgressReport::printableReport(const QDateTime& when) const
{
    return PrintedReport::html(m_report, itemAnalysis(), when);
}
