#pragma once

#include "ClassReport.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

// The item analysis of a class: per question of the course, how the students answered it, read
// from the per-answer rows of their journals (tables PreAnswers and Answers), each journal
// read-only as for the class progress.
struct ItemStatistics
{
    qint32 questionId = 0;
    int taskNumber = 0;
    QString taskName;
    int questionNumber = 0;
    QString question;

    int students = 0;    // students who answered it, in either test
    int preAnswered = 0; // pretest answers
    int preCorrect = 0;
    int postAnswered = 0; // post-test answers
    int postCorrect = 0;
    int answers = 0;   // both tests' answers
    int sureWrong = 0; // answers marked "Sure" that were wrong: a sign of a misconception
    int met = 0;       // students who answered or skipped it
    int skipped = 0;   // students who skipped it and never answered it

    // Shares in percent, nothing without anything to share.
    std::optional<int> preCorrectShare() const;
    std::optional<int> postCorrectShare() const;
    std::optional<int> sureWrongShare() const;
    std::optional<int> skippedShare() const;
};

struct ItemAnalysisReport
{
    QString courseId;
    QString courseName;
    int journalsRead = 0;
    QList<ItemStatistics> items; // in course order
};

namespace ItemAnalysis {

ItemAnalysisReport read(const ClassReport& report);
// RFC 4180, UTF-8, header row, CRLF, shares as whole percents (empty when there is no share).
QByteArray csv(const ItemAnalysisReport& report);
// "75 %", or "" for no share.
QString shareText(const std::optional<int>& share);
// The column headings, shared by the window, the CSV file and the printed report.
QStringList headings();

} // namespace ItemAnalysis
