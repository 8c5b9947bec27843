#pragma once

#include <QString>
#include <memory>
#include <optional>

// What korilon's New Student window does to the files of a new student, done again here for the
// roster import: Rollbook shares no code with korilon, so each step follows korilon's own to the
// letter, and the tests check the two programs against each other (korilon's registry store and
// sign-in take what this writes; its sessions' claims keep this out of a journal in use).
namespace StudentAccounts {

// korilon's claim on a journal: an advisory lock (flock) on "Journal.mdb.lock" beside it, held
// by a session for as long as it works in the journal and taken before a journal is replaced.
class JournalClaim
{
public:
    enum class Outcome {
        Held,     // claimed here
        InUse,    // a session of korilon (or another claim) holds it
        Unlocked, // no lock file can be made there; nobody can replace the journal either
    };

    JournalClaim() = default;
    ~JournalClaim();
    JournalClaim(const JournalClaim&) = delete;
    JournalClaim& operator=(const JournalClaim&) = delete;

    Outcome acquire(const QString& journalPath);
    void release();

private:
    int m_fd = -1;
};

// The journal a new student starts with: a byte copy of the course database, made under a name
// of its own and renamed over the target, the target's old companion files (-journal, -wal,
// -shm) removed first. Under the caller's claim. The reason when it fails.
std::optional<QString> copyCourseDatabase(const QString& courseDatabase, const QString& journal);

// The fresh journal's Student row: the student's ID, full and first name, stored password,
// no help offered yet and "Inited". The reason when it fails.
std::optional<QString> fillStudentRow(const QString& journal, const QString& studentId,
                                      const QString& fullName, const QString& firstName,
                                      const QString& storedPassword);

// The password scrambler's key word: the registry's PasswordKey when it is eight ASCII letters,
// else the built-in "Workshop".
QString passwordKey(const QString& stored);
// Whether a password can be typed into korilon's password boxes: letters and digits only.
bool isValidPassword(const QString& password);
// The stored form of a typed password: scrambled with the key word, then hashed (Argon2id);
// "" for no password, nothing when hashing fails.
std::optional<QString> storedPassword(const QString& password, const QString& key);

} // namespace StudentAccounts
