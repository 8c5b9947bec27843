#include "course/LabCheckRunner.h"

#include "common/Paths.h"

#include <QByteArrayView>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <csignal>
#include <unistd.h>

namespace {

QString Quote(QString text)
{
    if (text.size() > LabCheckRunner::QuoteLength)
        text = text.left(LabCheckRunner::QuoteLength) + QStringLiteral("...");
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QString Quote(QByteArrayView bytes)
{
    return Quote(QString::fromUtf8(bytes));
}

LabCheckOutcome Pass(const QString& reason)
{
    return {true, reason};
}

LabCheckOutcome Fail(const QString& reason)
{
    return {false, reason};
}

// Reads a whole file; a reason for the student when it cannot.
bool ReadWhole(const QString& path, const QString& name, QByteArray& bytes, QString& problem)
{
    const QFileInfo info(path);
    if (!info.exists()) {
        problem = name + QStringLiteral(" does not exist");
        return false;
    }
    if (info.isDir()) {
        problem = name + QStringLiteral(" is a directory, not a file");
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        problem = name + QStringLiteral(" cannot be read: ") + file.errorString();
        return false;
    }
    bytes = file.readAll();
    return true;
}

// The lines of a text one at a time, each with the line break that ends it ("" for none).
class LineCursor
{
public:
    explicit LineCursor(QByteArrayView text) : m_text(text) {}

    bool Next(QByteArrayView& line, QByteArrayView& ending)
    {
        if (m_pos >= m_text.size())
            return false;
        const qsizetype newline = m_text.indexOf('\n', m_pos);
        if (newline < 0) {
            line = m_text.sliced(m_pos);
            ending = {};
            m_pos = m_text.size();
            return true;
        }
        line = m_text.sliced(m_pos, newline - m_pos);
        ending = m_text.sliced(newline, 1);
        if (line.endsWith('\r')) {
            line.chop(1);
            ending = m_text.sliced(newline - 1, 2);
        }
        m_pos = newline + 1;
        return true;
    }

private:
    QByteArrayView m_text;
    qsizetype m_pos = 0;
};

QByteArrayView WithoutTrailingSpaces(QByteArrayView line)
{
    while (!line.isEmpty() && (line.back() == ' ' || line.back() == '\t'))
        line.chop(1);
    return line;
}

QString EndingName(QByteArrayView ending)
{
    if (ending.isEmpty())
        return QStringLiteral("no line break");
    return ending.size() == 2 ? QStringLiteral("CR LF") : QStringLiteral("LF");
}

LabCheckOutcome CompareLines(const LabCheck& check, QByteArrayView work, QByteArrayView answer)
{
    LineCursor ours(work);
    LineCursor theirs(answer);
    for (int number = 1;; ++number) {
        QByteArrayView line, ending, answerLine, answerEnding;
        const bool hasLine = ours.Next(line, ending);
        const bool hasAnswerLine = theirs.Next(answerLine, answerEnding);
        const QString at = QStringLiteral("line ") + QString::number(number);
        if (!hasLine && !hasAnswerLine)
            return Pass(check.File + QStringLiteral(" is the same as the answer"));
        if (!hasLine)
            return Fail(at + QStringLiteral(" is missing, the answer has ") + Quote(answerLine));
        if (!hasAnswerLine)
            return Fail(at + QStringLiteral(" reads ") + Quote(line) +
                        (number == 1 ? QStringLiteral(", the answer is empty")
                                     : QStringLiteral(", the answer ends at line ") +
                                           QString::number(number - 1)));
        if (check.IgnoreTrailingSpaces) {
            line = WithoutTrailingSpaces(line);
            answerLine = WithoutTrailingSpaces(answerLine);
        }
        if (line != answerLine)
            return Fail(at + QStringLiteral(" reads ") + Quote(line) +
                        QStringLiteral(", the answer has ") + Quote(answerLine));
        if (!check.IgnoreLineEndings && ending != answerEnding)
            return Fail(at + QStringLiteral(" ends with ") + EndingName(ending) +
                        QStringLiteral(", the answer's with ") + EndingName(answerEnding));
    }
}

LabCheckOutcome SameAsAnswer(const LabCheck& check, const LabCheckPlaces& places)
{
    QByteArray work, answer;
    QString problem;
    if (!ReadWhole(JoinPath(places.taskDir, check.File), check.File, work, problem))
        return Fail(problem);
    if (!ReadWhole(JoinPath(places.answerDir, check.File),
                   QStringLiteral("the answer's ") + check.File, answer, problem))
        return Fail(problem);
    if (work == answer)
        return Pass(check.File + QStringLiteral(" is the same as the answer"));
    return CompareLines(check, work, answer);
}

int LineOf(const QString& text, qsizetype offset)
{
    return int(QStringView(text).left(offset).count(QLatin1Char('\n'))) + 1;
}

// Where the check's text or expression first occurs in the file's text: its offset, or -1.
qsizetype FindText(const LabCheck& check, const QString& text, QString& found)
{
    if (!check.IsRegex()) {
        const qsizetype at = text.indexOf(check.Text, 0, Qt::CaseInsensitive);
        if (at >= 0)
            found = text.mid(at, check.Text.size());
        return at;
    }
    const QRegularExpression expression(check.Pattern(), QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = expression.match(text);
    if (!match.hasMatch())
        return -1;
    found = match.captured();
    return match.capturedStart();
}

LabCheckOutcome ContainsOrLacks(const LabCheck& check, const LabCheckPlaces& places)
{
    QByteArray bytes;
    QString problem;
    if (!ReadWhole(JoinPath(places.taskDir, check.File), check.File, bytes, problem))
        return Fail(problem);
    if (check.IsRegex() && !QRegularExpression(check.Pattern()).isValid())
        return Fail(QStringLiteral("the course's expression ") + Quote(check.Pattern()) +
                    QStringLiteral(" is not valid"));
    const QString text = QString::fromUtf8(bytes);
    QString found;
    const qsizetype at = FindText(check, text, found);
    const QString what = check.IsRegex() ? QStringLiteral("text matching ") + Quote(check.Pattern())
                                         : Quote(check.Text);
    const bool contains = check.kind == LabCheck::Kind::Contains;
    if (at < 0)
        return {!contains, check.File + QStringLiteral(" does not contain ") + what};
    const QString where = QStringLiteral(" in line ") + QString::number(LineOf(text, at));
    if (contains)
        return Pass(check.File + QStringLiteral(" contains ") + what + where);
    return Fail(check.File + QStringLiteral(" contains ") + Quote(found) + where);
}

LabCheckOutcome ExistsOrMissing(const LabCheck& check, const LabCheckPlaces& places)
{
    const QFileInfo info(JoinPath(places.taskDir, check.File));
    const bool wanted = check.kind == LabCheck::Kind::Exists;
    if (info.exists() && info.isDir())
        return {false, check.File + QStringLiteral(" is a directory, not a file")};
    if (info.exists())
        return {wanted, check.File + QStringLiteral(" exists")};
    return {!wanted, check.File + QStringLiteral(" does not exist")};
}

// The first line with text in a program's output, cut to a readable length.
QString FirstLine(const QByteArray& output)
{
    for (const QByteArray& line : output.split('\n')) {
        const QString text = QString::fromUtf8(line).trimmed();
        if (!text.isEmpty())
            return text.size() > 200 ? text.left(200) + QStringLiteral("...") : text;
    }
    return {};
}

// A command runs in a process group of its own, so what it starts goes with it on a time-out.
void EndGroup(QProcess& process)
{
    const qint64 pid = process.processId();
    if (pid > 0)
        ::killpg(pid_t(pid), SIGKILL);
    process.kill();
    process.waitForFinished(-1);
}

LabCheckOutcome Command(const LabCheck& check, const LabCheckPlaces& places)
{
    const QString name = check.File;
    const QString program = JoinPath(places.labFilesDir, name);
    const QFileInfo info(program);
    if (!info.isFile())
        return Fail(QStringLiteral("the course's check program ") + name +
                    QStringLiteral(" does not exist"));
    if (!info.isExecutable())
        return Fail(QStringLiteral("the course's check program ") + name +
                    QStringLiteral(" is not executable"));
    // Only a program of the course runs: a symbolic link may not lead out of LabFiles.
    const QString root = QFileInfo(places.labFilesDir).canonicalFilePath() + QLatin1Char('/');
    if (!info.canonicalFilePath().startsWith(root))
        return Fail(QStringLiteral("the course's check program ") + name +
                    QStringLiteral(" leads out of the course's LabFiles"));
    QProcess process;
    process.setProgram(info.canonicalFilePath());
    process.setArguments(check.Arguments);
    process.setWorkingDirectory(places.taskDir);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setChildProcessModifier([] { ::setpgid(0, 0); });
    process.start();
    if (!process.waitForStarted(-1))
        return Fail(name + QStringLiteral(" could not be started: ") + process.errorString());
    const int limit =
        check.TimeLimitSeconds > 0 ? check.TimeLimitSeconds : LabCheck::DefaultTimeLimit;
    if (!process.waitForFinished(limit * 1000)) {
        EndGroup(process);
        return Fail(name + QStringLiteral(" did not finish within ") + QString::number(limit) +
                    QStringLiteral(" s"));
    }
    const QString said = FirstLine(process.readAll());
    const bool passed = process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    if (!said.isEmpty())
        return {passed, said};
    if (passed)
        return Pass(name + QStringLiteral(" found nothing wrong"));
    if (process.exitStatus() != QProcess::NormalExit)
        return Fail(name + QStringLiteral(" stopped before it finished, without saying why"));
    return Fail(name + QStringLiteral(" failed (exit status ") +
                QString::number(process.exitCode()) + QStringLiteral(") without saying why"));
}

} // namespace

LabCheckOutcome LabCheckRunner::Run(const LabCheck& check, const LabCheckPlaces& places)
{
    if (places.taskDir.isEmpty())
        return Fail(QStringLiteral("there is no task directory to check"));
    // The course names the files; none may lead out of the directory it belongs to.
    if (check.File.isEmpty() || !IsInsideRelativePath(check.File))
        return Fail(Quote(check.File) + QStringLiteral(" is not a file of the task directory"));
    switch (check.kind) {
    case LabCheck::Kind::SameAsAnswer:
        return SameAsAnswer(check, places);
    case LabCheck::Kind::Contains:
    case LabCheck::Kind::Lacks:
        return ContainsOrLacks(check, places);
    case LabCheck::Kind::Exists:
    case LabCheck::Kind::Missing:
        return ExistsOrMissing(check, places);
    case LabCheck::Kind::Command:
        return Command(check, places);
    }
    return Fail(QStringLiteral("unknown kind of check"));
}
