#include "course/Sql.h"

#include <algorithm>

// The statement forms are recognised by hand rather than by patterns: a pattern is compiled on
// first use, and the first uses all fall in the program's start-up.
namespace {

bool IsNameStart(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
}

bool IsNameChar(QChar c)
{
    return IsNameStart(c) || (c >= u'0' && c <= u'9');
}

bool IsSpace(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r';
}

qsizetype SkipSpaces(const QString& text, qsizetype at)
{
    while (at < text.size() && IsSpace(text.at(at)))
        ++at;
    return at;
}

// Reads a word, then requires white space after it; gives the position after the spaces, or -1.
qsizetype ExpectWord(const QString& text, qsizetype at, QLatin1StringView word)
{
    if (QStringView(text).mid(at, word.size()).compare(word, Qt::CaseInsensitive) != 0)
        return -1;
    const qsizetype after = at + word.size();
    const qsizetype next = SkipSpaces(text, after);
    return next > after ? next : -1;
}

} // namespace

bool IsPlainName(const QString& text)
{
    return !text.isEmpty() && IsNameStart(text.front()) &&
           std::all_of(text.begin(), text.end(), IsNameChar);
}

bool SplitSelectAllFrom(const QString& text, QString& table, QString& rest)
{
    qsizetype at = ExpectWord(text, SkipSpaces(text, 0), QLatin1StringView("SELECT"));
    if (at >= 0)
        at = ExpectWord(text, at, QLatin1StringView("*"));
    if (at >= 0)
        at = ExpectWord(text, at, QLatin1StringView("FROM"));
    if (at < 0 || at >= text.size() || !IsNameStart(text.at(at)))
        return false;
    qsizetype end = at;
    while (end < text.size() && IsNameChar(text.at(end)))
        ++end;
    table = text.mid(at, end - at);
    rest = text.mid(end);
    return true;
}
