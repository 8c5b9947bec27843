#include "common/LabCheck.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

struct KindNameRow
{
    LabCheck::Kind kind;
    const char* name;
};

constexpr KindNameRow KindNames[] = {{LabCheck::Kind::SameAsAnswer, "same_as_answer"},
                                     {LabCheck::Kind::Contains, "contains"},
                                     {LabCheck::Kind::Lacks, "lacks"},
                                     {LabCheck::Kind::Exists, "exists"},
                                     {LabCheck::Kind::Missing, "missing"},
                                     {LabCheck::Kind::Command, "command"}};

const QString RegexPrefix = QStringLiteral("regex:");

QString Quoted(const QString& text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

} // namespace

QString LabCheck::KindName(Kind kind)
{
    for (const KindNameRow& row : KindNames) {
        if (row.kind == kind)
            return QString::fromLatin1(row.name);
    }
    return {};
}

bool LabCheck::KindFromName(const QString& name, Kind& kind)
{
    for (const KindNameRow& row : KindNames) {
        if (name.compare(QLatin1String(row.name), Qt::CaseInsensitive) == 0) {
            kind = row.kind;
            return true;
        }
    }
    return false;
}

bool LabCheck::IsRegex() const
{
    return Text.startsWith(RegexPrefix);
}

QString LabCheck::Pattern() const
{
    return IsRegex() ? Text.mid(RegexPrefix.size()) : Text;
}

QString LabCheck::Description() const
{
    const QString what =
        IsRegex() ? QStringLiteral("text matching ") + Quoted(Pattern()) : Quoted(Text);
    switch (kind) {
    case Kind::SameAsAnswer:
        return File + QStringLiteral(" is the same as the answer");
    case Kind::Contains:
        return File + QStringLiteral(" contains ") + what;
    case Kind::Lacks:
        return File + QStringLiteral(" does not contain ") + what;
    case Kind::Exists:
        return File + QStringLiteral(" exists");
    case Kind::Missing:
        return File + QStringLiteral(" does not exist");
    case Kind::Command:
        return (QStringList{File} + Arguments).join(QLatin1Char(' '));
    }
    return {};
}

QString ArgumentsToText(const QStringList& arguments)
{
    if (arguments.isEmpty())
        return {};
    return QString::fromUtf8(
        QJsonDocument(QJsonArray::fromStringList(arguments)).toJson(QJsonDocument::Compact));
}

bool ArgumentsFromText(const QString& text, QStringList& arguments)
{
    arguments.clear();
    if (text.isEmpty())
        return true;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    if (!document.isArray())
        return false;
    for (const QJsonValue& value : document.array()) {
        if (!value.isString())
            return false;
        arguments.append(value.toString());
    }
    return true;
}
