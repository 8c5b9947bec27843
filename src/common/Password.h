#pragma once

#include <QString>

// Passwords are scrambled character by character as they are typed, so no dialog ever hands
// on the typed text. For storage the scrambled text is hashed as well (Argon2id), so a journal
// never holds anything that could be replayed or turned back.

// The key word used when no setting replaces it; changing it invalidates every stored password.
QString DefaultPasswordKey();
bool IsValidPasswordKey(const QString& key);

bool EncryptPassword(const QString& password, QString& scrambled, bool showMessage);
bool UtilsEncrypt(QChar& character, int position, bool showMessage);

// A text that never matches any stored password; callers use it to force the password prompt.
QString NoPasswordSentinel();

// Folds letter case the way the ANSI code page does, so that scrambled texts compare and hash
// without regard to case.
QString FoldScrambledCase(const QString& scrambled);

// The stored form of a scrambled password: "" for no password, else an Argon2id hash string.
QString HashPassword(const QString& scrambled);
bool IsPasswordHash(const QString& stored);
// Whether a scrambled password matches the stored form: "" matches only "", a hash is
// verified, and an older plain scrambled value is compared without regard to case.
bool PasswordMatches(const QString& stored, const QString& scrambled);
