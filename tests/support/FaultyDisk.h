#pragma once

// A disk that fails on cue, for the journal's writes: a SQLite VFS wrapped around the default
// one, registered as the default while the object lives, so every database opened meanwhile
// goes through it. Armed, it lets a given number of writes through and then fails every later
// one, the way SQLite's own tests inject faults.
class FaultyDisk
{
public:
    enum class Fault {
        Full,            // every write fails with SQLITE_FULL, as on a full disk
        IoError,         // every write fails with SQLITE_IOERR_WRITE
        ReadOnlyJournal, // no rollback journal can be made, as in a read-only directory
    };

    FaultyDisk();
    ~FaultyDisk();
    FaultyDisk(const FaultyDisk&) = delete;
    FaultyDisk& operator=(const FaultyDisk&) = delete;

    // After `writes` more writes succeed, every write (or journal) fails with fault.
    void FailAfter(int writes, Fault fault);
    // Room is made again: nothing fails any more.
    void Heal();
    // How many writes failed since the last FailAfter.
    int Failures() const;
};
