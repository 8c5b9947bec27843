#include "PrintedReport.h"

#include "RollbookColours.h"

#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTextDocument>
#include <cerrno>
#include <cstdio>
#include <cstring>

using namespace Qt::StringLiterals;

namespace {

QString cell(const QString& text, bool number = false)
{
    return (number ? u"<td align=\"right\">"_s : u"<td>"_s) + text.toHtmlEscaped() + u"</td>"_s;
}

QString htmlColour(const RollbookRgb& rgb)
{
    return QColor(rgb.red, rgb.green, rgb.blue).name();
}

// Both colours are given, so that a dark desktop palette cannot print light text on the grey.
QString headingRow(const QStringList& headings)
{
    const RollbookColourPair& colours = RollbookColours::PrintedHeading;
    const QString open = u"<th bgcolor=\""_s + htmlColour(colours.background) +
                         u"\" style=\"color:"_s + htmlColour(colours.text) + u"\">"_s;
    QString row = u"<tr>"_s;
    for (const QString& heading : headings)
        row += open + heading.toHtmlEscaped() + u"</th>"_s;
    return row + u"</tr>"_s;
}

QString table(const QString& rows)
{
    return u"<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\">"_s + rows +
           u"</table>"_s;
}

} // namespace

namespace PrintedReport {

QString html(const ClassReport& report, const ItemAnalysisReport& items, const QDateTime& when)
{
    QString text = u"<html><body style=\"font-size:9pt\">"_s;
    text += u"<h2>Class Report: "_s + report.courseName.toHtmlEscaped() + u"</h2>"_s;
    text += u"<p>Course "_s + report.courseId.toHtmlEscaped() + u", "_s +
            QString::number(report.students.size()) + u" students. Printed "_s +
            when.toString(u"yyyy-MM-dd hh:mm"_s) + u".</p>"_s;

    text += u"<h3>Class Progress</h3>"_s;
    QString rows = headingRow({u"Student"_s, u"Name"_s, u"Journal"_s, u"Done"_s, u"Skipped"_s,
                               u"Tasks"_s, u"Pretest Correct"_s, u"Post-test Correct"_s,
                               u"Post-test Sure"_s, u"Score"_s, u"Last Task Done"_s});
    for (const StudentProgress& student : report.students) {
        rows += u"<tr>"_s + cell(student.studentId) + cell(student.name) +
                cell(journalStatusText(student.journal.status));
        if (student.journal.status == JournalStatus::Read) {
            const ProgressCounts& c = student.journal.counts;
            rows +=
                cell(QString::number(c.tasksDone), true) +
                cell(QString::number(c.tasksSkipped), true) + cell(QString::number(c.tasks), true) +
                cell(QString::number(c.preCorrect) + u" of "_s + QString::number(c.preAnswered),
                     true) +
                cell(QString::number(c.correct) + u" of "_s + QString::number(c.answered), true) +
                cell(QString::number(c.sure), true) + cell(QString::number(c.score), true) +
                cell(c.lastTaskDone.isValid() ? c.lastTaskDone.toString(u"yyyy-MM-dd hh:mm"_s)
                                              : QString());
        } else {
            rows += u"<td colspan=\"8\">"_s + student.journal.problem.toHtmlEscaped() + u"</td>"_s;
        }
        rows += u"</tr>"_s;
    }
    text += table(rows);

    text += u"<h3>Item Analysis</h3>"_s;
    rows = headingRow(ItemAnalysis::headings());
    for (const ItemStatistics& item : items.items) {
        rows += u"<tr>"_s + cell(QString::number(item.taskNumber), true) +
                cell(QString::number(item.questionNumber), true) + cell(item.question) +
                cell(QString::number(item.students), true) +
                cell(ItemAnalysis::shareText(item.preCorrectShare()), true) +
                cell(ItemAnalysis::shareText(item.postCorrectShare()), true) +
                cell(ItemAnalysis::shareText(item.sureWrongShare()), true) +
                cell(ItemAnalysis::shareText(item.skippedShare()), true) + u"</tr>"_s;
    }
    text += table(rows);
    text += u"<p>\"Sure but Wrong\": answers the student was sure of that were wrong, the sign of "
            u"a misconception. Shares are of the answers given; Skipped of the students who met "
            u"the question.</p>"_s;
    return text + u"</body></html>"_s;
}

void print(const QString& html, QPagedPaintDevice& device)
{
    QTextDocument document;
    document.setHtml(html);
    // Without a page size of its own the document is laid out on the device's pages, and each
    // page gets its number at the foot.
    document.print(&device);
}

std::optional<QString> writePdf(const QString& html, const QString& path)
{
    // The printer writes in place; the file appears whole under its name or not at all.
    const QFileInfo target(path);
    if (!target.absoluteDir().exists())
        return u"no such directory: "_s + target.absolutePath();
    QTemporaryDir scratch(target.absolutePath() + u"/.report-XXXXXX"_s);
    if (!scratch.isValid())
        return u"cannot write in "_s + target.absolutePath();
    const QString partial = scratch.filePath(u"report.pdf"_s);
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(partial);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageOrientation(QPageLayout::Landscape);
        printer.setDocName(u"Class Report"_s);
        print(html, printer);
    }
    if (!QFileInfo(partial).isFile() || QFileInfo(partial).size() == 0)
        return u"the report could not be printed"_s;
    if (std::rename(QFile::encodeName(partial).constData(),
                    QFile::encodeName(target.absoluteFilePath()).constData()) != 0)
        return u"cannot write "_s + path + u": "_s + QString::fromLocal8Bit(std::strerror(errno));
    return std::nullopt;
}

} // namespace PrintedReport
