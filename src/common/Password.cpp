#include "common/Password.h"

#include "common/ErrorLog.h"
#include "common/Services.h"

#include <algorithm>
#include <sodium.h>

namespace {

bool IsAlphanumeric(ushort code)
{
    return (code >= '0' && code <= '9') || (code >= 'a' && code <= 'z') ||
           (code >= 'A' && code <= 'Z');
}

QString KeyWord()
{
    if (!Services::Exists())
        return DefaultPasswordKey();
    const QString& key = appGlobals().PasswordKey;
    return IsValidPasswordKey(key) ? key : DefaultPasswordKey();
}

bool SodiumReady()
{
    static const bool ready = sodium_init() >= 0;
    return ready;
}

ushort FoldCode(ushort code)
{
    if ((code >= 'A' && code <= 'Z') || (code >= 0xC0 && code <= 0xDE && code != 0xD7))
        return code + 0x20;
    switch (code) {
    case 0x8A: // S with caron
    case 0x8C: // OE ligature
    case 0x8E: // Z with caron
        return code + 0x10;
    case 0x9F: // Y with diaeresis
        return 0xFF;
    default:
        return code;
    }
}

QByteArray ToAnsiBytes(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (QChar c : text)
        bytes.append(char(c.unicode() & 0xFF));
    return bytes;
}

} // namespace

QString DefaultPasswordKey()
{
    return QStringLiteral("Workshop");
}

bool IsValidPasswordKey(const QString& key)
{
    if (key.size() != 8)
        return false;
    return std::all_of(key.begin(), key.end(), [](QChar c) {
        return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
               (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
    });
}

bool UtilsEncrypt(QChar& character, int position, bool showMessage)
{
    const ushort code = character.unicode();
    if (!IsAlphanumeric(code)) {
        if (showMessage)
            ShowMessage(QStringLiteral("Password can only contain alpha-numeric characters."));
        return false;
    }
    const ushort key = KeyWord().at(position % 8).unicode();
    const int shift = key % 7 + 1;
    const int low = code & ((1 << shift) - 1);
    const int high = code & (256 - (1 << shift));
    character = QChar(ushort((low << (8 - shift)) | (high >> shift)));
    return true;
}

bool EncryptPassword(const QString& password, QString& scrambled, bool showMessage)
{
    scrambled.clear();
    QString result = password;
    for (qsizetype i = 0; i < result.size(); ++i) {
        if (!UtilsEncrypt(result[i], int(i + 1), showMessage))
            return false;
    }
    scrambled = result;
    return true;
}

QString NoPasswordSentinel()
{
    return QStringLiteral("<no password>");
}

QString FoldScrambledCase(const QString& scrambled)
{
    QString folded = scrambled;
    for (QChar& c : folded)
        c = QChar(FoldCode(c.unicode()));
    return folded;
}

QString HashPassword(const QString& scrambled)
{
    if (scrambled.isEmpty())
        return {};
    if (!SodiumReady())
        return {};
    const QByteArray input = ToAnsiBytes(FoldScrambledCase(scrambled));
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, input.constData(), input.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
        DebugMessage(QStringLiteral("Out of memory while protecting a password."));
        return {};
    }
    return QString::fromLatin1(hash);
}

bool IsPasswordHash(const QString& stored)
{
    return stored.startsWith(QLatin1String("$argon2id$"));
}

bool PasswordMatches(const QString& stored, const QString& scrambled)
{
    if (scrambled == NoPasswordSentinel())
        return false;
    if (stored.isEmpty() || scrambled.isEmpty())
        return stored.isEmpty() && scrambled.isEmpty();
    if (!IsPasswordHash(stored))
        return FoldScrambledCase(stored) == FoldScrambledCase(scrambled);
    if (!SodiumReady())
        return false;
    const QByteArray hash = stored.toLatin1();
    const QByteArray input = ToAnsiBytes(FoldScrambledCase(scrambled));
    return crypto_pwhash_str_verify(hash.constData(), input.constData(), input.size()) == 0;
}
