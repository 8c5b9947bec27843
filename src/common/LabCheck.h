#pragma once

#include <QString>
#include <QStringList>

// One check of a task's lab, as the course lists it: what is looked at in the student's task
// directory after the lab has ended, and the hint the student gets when it fails.
struct LabCheck
{
    enum class Kind { SameAsAnswer, Contains, Lacks, Exists, Missing, Command };

    static constexpr int DefaultTimeLimit = 10;
    static constexpr int MaxTimeLimit = 600;

    qint32 ID = 0;
    qint32 TaskID = 0;
    int Number = 0;
    Kind kind = Kind::SameAsAnswer;
    // The file in the task directory; for a command, the program below the course's LabFiles.
    QString File;
    // What contains and lacks look for: a text, or "regex:" and a regular expression.
    QString Text;
    // A command's arguments, in order.
    QStringList Arguments;
    QString Hint;
    bool IgnoreLineEndings = true;
    bool IgnoreTrailingSpaces = true;
    int TimeLimitSeconds = DefaultTimeLimit;

    // The name a course source and the database give the kind ("same_as_answer", ...).
    static QString KindName(Kind kind);
    // false when the name is no kind.
    static bool KindFromName(const QString& name, Kind& kind);
    // Whether the kind reads the file's text (and so names a data file of the task).
    static bool ReadsFile(Kind kind)
    {
        return kind == Kind::SameAsAnswer || kind == Kind::Contains || kind == Kind::Lacks;
    }

    // What the check asks, in a few words: "shopping-list.txt contains "coffee"".
    QString Description() const;
    // Whether Text is a regular expression, and the expression itself.
    bool IsRegex() const;
    QString Pattern() const;
};

// What one run of a check found: whether it passed, and why, in words for the student.
struct LabCheckOutcome
{
    bool passed = false;
    QString reason;
};

// A check with what its run found, and the reason the student is shown: the check's hint when
// it failed and has one, else the reason found.
struct LabCheckResult
{
    LabCheck check;
    LabCheckOutcome outcome;
    QString ShownReason() const
    {
        return !outcome.passed && !check.Hint.isEmpty() ? check.Hint : outcome.reason;
    }
};

// A command's arguments as the course database keeps them in one text column (a JSON array of
// strings), and back; false when the text is no such array.
QString ArgumentsToText(const QStringList& arguments);
bool ArgumentsFromText(const QString& text, QStringList& arguments);
