#pragma once

#include <QString>
#include <memory>

// This program's claim on one database file, shared by every part of the program that works
// in it: a session holds it for as long as its journal is open, and a journal is replaced only
// under it. Other programs see the claim through an advisory lock on a file beside the
// database ("Journal.mdb.lock"); within this program it is counted, so sign-in and the course it
// opens can both hold it.
class DatabaseLock
{
public:
    enum class Outcome {
        Held,     // this program now holds the claim (or already did)
        InUse,    // another program holds it
        Unlocked, // no lock can be made beside the file (a read-only directory): nobody can
                  // replace the file there either, so work goes on without one
    };

    DatabaseLock() = default;
    Outcome Acquire(const QString& databasePath);
    void Release() { m_held.reset(); }
    bool IsHeld() const { return m_held != nullptr; }

    // The message for a database another session works in.
    static QString InUseMessage(const QString& databasePath);

    struct Held;

private:
    std::shared_ptr<Held> m_held;
};

// Replaces a database file by a copy of another one, under the caller's DatabaseLock of the
// target. The copy is made under a name of this process's own and renamed over the target; the
// target's rollback journal and write-ahead files go first, since the engine would otherwise roll
// a dead session's pages into the fresh copy. Leftover copies of dead sessions go too.
struct DatabaseCopyResult
{
    int error = 0;        // errno of the failure, 0 on success
    bool writing = false; // the failure was on the target's side
};
DatabaseCopyResult ReplaceDatabaseFile(const QString& from, const QString& to);
