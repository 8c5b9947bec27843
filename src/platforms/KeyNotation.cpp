#include "platforms/KeyNotation.h"

#include "common/WindowSystem.h"

#include <QHash>
#include <QStringList>
#include <optional>

namespace {

constexpr quint32 ReturnKeysym = 0xff0d;
constexpr quint32 TabKeysym = 0xff09;
constexpr quint32 F1Keysym = 0xffbe;
constexpr int FunctionKeyCount = 16;
// X keysyms for characters beyond Latin-1 are the code point plus this offset.
constexpr quint32 UnicodeKeysymOffset = 0x01000000;
// "{a 1000}" is already more than any course needs; larger counts are typing mistakes.
constexpr int RepeatLimit = 1000;

const QHash<QString, quint32>& SpecialKeys()
{
    static const QHash<QString, quint32> keys = [] {
        QHash<QString, quint32> named{
            {QStringLiteral("BACKSPACE"), 0xff08}, {QStringLiteral("BS"), 0xff08},
            {QStringLiteral("BKSP"), 0xff08},      {QStringLiteral("BREAK"), 0xff6b},
            {QStringLiteral("CAPSLOCK"), 0xffe5},  {QStringLiteral("DELETE"), 0xffff},
            {QStringLiteral("DEL"), 0xffff},       {QStringLiteral("DOWN"), 0xff54},
            {QStringLiteral("END"), 0xff57},       {QStringLiteral("ENTER"), ReturnKeysym},
            {QStringLiteral("ESC"), 0xff1b},       {QStringLiteral("HELP"), 0xff6a},
            {QStringLiteral("HOME"), 0xff50},      {QStringLiteral("INSERT"), 0xff63},
            {QStringLiteral("INS"), 0xff63},       {QStringLiteral("LEFT"), 0xff51},
            {QStringLiteral("NUMLOCK"), 0xff7f},   {QStringLiteral("PGDN"), 0xff56},
            {QStringLiteral("PGUP"), 0xff55},      {QStringLiteral("PRTSC"), 0xff61},
            {QStringLiteral("RIGHT"), 0xff53},     {QStringLiteral("SCROLLLOCK"), 0xff14},
            {QStringLiteral("TAB"), TabKeysym},    {QStringLiteral("UP"), 0xff52},
            {QStringLiteral("ADD"), 0xffab},       {QStringLiteral("SUBTRACT"), 0xffad},
            {QStringLiteral("MULTIPLY"), 0xffaa},  {QStringLiteral("DIVIDE"), 0xffaf}};
        for (int n = 1; n <= FunctionKeyCount; ++n)
            named.insert(QStringLiteral("F%1").arg(n), F1Keysym + static_cast<quint32>(n - 1));
        return named;
    }();
    return keys;
}

int ModifierOf(QChar c)
{
    switch (c.unicode()) {
    case '+':
        return KeyModifier::Shift;
    case '^':
        return KeyModifier::Control;
    case '%':
        return KeyModifier::Alt;
    default:
        return KeyModifier::None;
    }
}

// Capitals and the symbols on the upper row of US keys are typed with Shift held.
bool NeedsShift(char32_t c)
{
    static const QString shifted = QStringLiteral("~!@#$%^&*()_+{}|:\"<>?");
    return QChar::isUpper(c) || (c < 0x80 && shifted.contains(QChar(static_cast<ushort>(c))));
}

// The stroke that types character c; none for a carriage return, which only ends a line.
std::optional<KeyStroke> TypedStroke(char32_t c)
{
    if (c == U'\r')
        return std::nullopt;
    if (c == U'\n')
        return KeyStroke{ReturnKeysym, KeyModifier::None};
    if (c == U'\t')
        return KeyStroke{TabKeysym, KeyModifier::None};
    const quint32 keysym = c <= 0xff ? c : UnicodeKeysymOffset + c;
    return KeyStroke{keysym, NeedsShift(c) ? KeyModifier::Shift : KeyModifier::None};
}

// The code point at index and how many UTF-16 units it takes.
std::pair<char32_t, qsizetype> CodePointAt(const QString& text, qsizetype index)
{
    const QChar c = text.at(index);
    if (c.isHighSurrogate() && index + 1 < text.size() && text.at(index + 1).isLowSurrogate())
        return {QChar::surrogateToUcs4(c, text.at(index + 1)), 2};
    return {c.unicode(), 1};
}

// Reads one item left to right. Groups are kept on a stack rather than by recursion, so that
// no item, however deeply nested, can exhaust the call stack.
class NotationReader
{
public:
    explicit NotationReader(const QString& item) : m_item(item) {}

    bool Read()
    {
        while (m_pos < m_item.size())
            if (!Step())
                return false;
        if (m_held != KeyModifier::None)
            return Fail(m_lastModifier, QStringLiteral("a modifier with nothing after it"));
        if (!m_groups.isEmpty())
            return Fail(m_groups.last().open, QStringLiteral("unbalanced parentheses"));
        return true;
    }

    const QList<KeyStroke>& Strokes() const { return m_strokes; }
    const QString& Error() const { return m_error; }

private:
    struct Group
    {
        int modifiers = KeyModifier::None;
        qsizetype open = 0;
    };

    bool Step()
    {
        const QChar c = m_item.at(m_pos);
        if (const int modifier = ModifierOf(c); modifier != KeyModifier::None) {
            m_held |= modifier;
            m_lastModifier = m_pos++;
            return true;
        }
        if (c == QLatin1Char(')'))
            return CloseGroup();
        const int modifiers = TakeModifiers();
        if (c == QLatin1Char('('))
            return OpenGroup(modifiers);
        if (c == QLatin1Char('{'))
            return ReadBraces(modifiers);
        if (c == QLatin1Char('}'))
            return Fail(m_pos, QStringLiteral("unbalanced braces"));
        if (c == QLatin1Char('~')) {
            ++m_pos;
            Add(KeyStroke{ReturnKeysym, modifiers}, 1);
            return true;
        }
        const auto [codePoint, length] = CodePointAt(m_item, m_pos);
        m_pos += length;
        AddTyped(codePoint, modifiers, 1);
        return true;
    }

    // The modifiers for the key or group that starts here: those of the enclosing groups and
    // those just read; the latter hold for this key only.
    int TakeModifiers()
    {
        const int modifiers =
            m_held | (m_groups.isEmpty() ? KeyModifier::None : m_groups.last().modifiers);
        m_held = KeyModifier::None;
        return modifiers;
    }

    bool OpenGroup(int modifiers)
    {
        if (m_pos + 1 < m_item.size() && m_item.at(m_pos + 1) == QLatin1Char(')'))
            return Fail(m_pos, QStringLiteral("empty parentheses"));
        m_groups.append(Group{modifiers, m_pos++});
        return true;
    }

    bool CloseGroup()
    {
        if (m_held != KeyModifier::None)
            return Fail(m_lastModifier, QStringLiteral("a modifier with nothing after it"));
        if (m_groups.isEmpty())
            return Fail(m_pos, QStringLiteral("unbalanced parentheses"));
        m_groups.removeLast();
        ++m_pos;
        return true;
    }

    // "{NAME}" or "{NAME n}". The first character after "{" always belongs to the name, so that
    // "{}}" is a literal "}" and "{ }" a space; the name ends at a space or "}".
    bool ReadBraces(int modifiers)
    {
        const qsizetype open = m_pos;
        const qsizetype nameStart = open + 1;
        if (nameStart >= m_item.size())
            return Fail(open, QStringLiteral("unbalanced braces"));
        if (IsEmptyBraces(open))
            return Fail(open, QStringLiteral("empty braces"));
        qsizetype nameEnd = nameStart + CodePointAt(m_item, nameStart).second;
        while (nameEnd < m_item.size() && m_item.at(nameEnd) != QLatin1Char(' ') &&
               m_item.at(nameEnd) != QLatin1Char('}'))
            ++nameEnd;
        qsizetype close = nameEnd;
        int count = 1;
        if (close < m_item.size() && m_item.at(close) == QLatin1Char(' ')) {
            const qsizetype countStart = close + 1;
            close = m_item.indexOf(QLatin1Char('}'), countStart);
            if (close < 0)
                return Fail(open, QStringLiteral("unbalanced braces"));
            const std::optional<int> repeat =
                RepeatCount(m_item.mid(countStart, close - countStart));
            if (!repeat)
                return Fail(countStart, QStringLiteral("bad repeat count"));
            count = *repeat;
        }
        if (close >= m_item.size())
            return Fail(open, QStringLiteral("unbalanced braces"));
        m_pos = close + 1;
        return AddNamed(m_item.mid(nameStart, nameEnd - nameStart), nameStart, modifiers, count);
    }

    // "{}" names nothing; "{}}" and "{} 3}" name the closing brace.
    bool IsEmptyBraces(qsizetype open) const
    {
        if (m_item.at(open + 1) != QLatin1Char('}'))
            return false;
        const qsizetype after = open + 2;
        return after >= m_item.size() ||
               (m_item.at(after) != QLatin1Char('}') && m_item.at(after) != QLatin1Char(' '));
    }

    static std::optional<int> RepeatCount(const QString& text)
    {
        if (text.isEmpty())
            return std::nullopt;
        for (const QChar c : text)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return std::nullopt;
        bool ok = false;
        const int count = text.toInt(&ok);
        return ok && count <= RepeatLimit ? std::optional<int>(count) : std::nullopt;
    }

    bool AddNamed(const QString& name, qsizetype nameStart, int modifiers, int count)
    {
        const auto [codePoint, length] = CodePointAt(name, 0);
        if (length == name.size()) {
            AddTyped(codePoint, modifiers, count);
            return true;
        }
        const auto key = SpecialKeys().constFind(name.toUpper());
        if (key == SpecialKeys().constEnd())
            return Fail(nameStart, QStringLiteral("unknown key name ") + name);
        Add(KeyStroke{key.value(), modifiers}, count);
        return true;
    }

    void AddTyped(char32_t c, int modifiers, int count)
    {
        if (const std::optional<KeyStroke> typed = TypedStroke(c))
            Add(KeyStroke{typed->keysym, typed->modifiers | modifiers}, count);
    }

    void Add(const KeyStroke& stroke, int count)
    {
        for (int n = 0; n < count; ++n)
            m_strokes.append(stroke);
    }

    bool Fail(qsizetype index, const QString& reason)
    {
        // Concatenated, not arg()-ed: an item such as "%1" (Alt+1) would be read as a placeholder.
        m_error = QStringLiteral("Malformed key string \"") + m_item +
                  QStringLiteral("\" at position ") + QString::number(index + 1) +
                  QStringLiteral(": ") + reason;
        return false;
    }

    const QString m_item;
    qsizetype m_pos = 0;
    int m_held = KeyModifier::None;
    qsizetype m_lastModifier = 0;
    QList<Group> m_groups;
    QList<KeyStroke> m_strokes;
    QString m_error;
};

} // namespace

bool ParseKeyNotation(const QString& item, QList<KeyStroke>& strokes, QString& error)
{
    NotationReader reader(item);
    if (!reader.Read()) {
        strokes.clear();
        error = reader.Error();
        return false;
    }
    strokes = reader.Strokes();
    error.clear();
    return true;
}

namespace {

bool NamesAValue(const QString& item)
{
    return item.size() > 3 && item.startsWith(QLatin1String("{V"), Qt::CaseInsensitive) &&
           item.at(2).isDigit();
}

} // namespace

qsizetype KeyStrokeCount(const QString& keys)
{
    qsizetype count = 0;
    for (const QString& item : keys.split(QLatin1Char(','))) {
        QList<KeyStroke> strokes;
        QString error;
        if (!NamesAValue(item) && ParseKeyNotation(item, strokes, error))
            count += strokes.size();
    }
    return count;
}

QString KeyStringProblem(const QString& keys)
{
    if (keys.size() > KeyStringLimit)
        return QStringLiteral("it has ") + QString::number(keys.size()) +
               QStringLiteral(" characters; at most ") + QString::number(KeyStringLimit) +
               QStringLiteral(" are allowed");
    for (const QString& item : keys.split(QLatin1Char(','))) {
        QList<KeyStroke> strokes;
        QString error;
        if (!NamesAValue(item) && !ParseKeyNotation(item, strokes, error))
            return error;
    }
    if (const qsizetype count = KeyStrokeCount(keys); count > KeyStrokeLimit)
        return QStringLiteral("it would send ") + QString::number(count) +
               QStringLiteral(" key strokes; at most ") + QString::number(KeyStrokeLimit) +
               QStringLiteral(" are allowed");
    return {};
}

QList<KeyStroke> TextKeyStrokes(const QString& text)
{
    QList<KeyStroke> strokes;
    for (qsizetype index = 0; index < text.size();) {
        const auto [codePoint, length] = CodePointAt(text, index);
        index += length;
        if (const std::optional<KeyStroke> typed = TypedStroke(codePoint))
            strokes.append(*typed);
    }
    return strokes;
}
