#include "FaultyDisk.h"

#include <cstring>
#include <optional>
#include <sqlite3.h>

namespace {

struct State
{
    sqlite3_vfs* real = nullptr;
    sqlite3_vfs vfs{};
    std::optional<FaultyDisk::Fault> fault;
    int writesLeft = 0;
    int failures = 0;
};

State& Disk()
{
    static State state;
    return state;
}

// A file of the wrapping VFS: our header, then the real VFS's file.
struct WrappedFile
{
    sqlite3_file base;
    sqlite3_file* real;
};

sqlite3_file* Real(sqlite3_file* file)
{
    return reinterpret_cast<WrappedFile*>(file)->real;
}

// Whether the disk has stopped working: armed, and the writes let through are used up.
bool Tripped()
{
    const State& disk = Disk();
    return disk.fault && disk.writesLeft == 0;
}

int Close(sqlite3_file* file)
{
    return Real(file)->pMethods->xClose(Real(file));
}

int Read(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset)
{
    return Real(file)->pMethods->xRead(Real(file), buffer, amount, offset);
}

int Write(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset)
{
    State& disk = Disk();
    if (disk.fault && disk.writesLeft > 0) {
        --disk.writesLeft;
    } else if (Tripped() && disk.fault != FaultyDisk::Fault::ReadOnlyJournal) {
        ++disk.failures;
        return disk.fault == FaultyDisk::Fault::Full ? SQLITE_FULL : SQLITE_IOERR_WRITE;
    }
    return Real(file)->pMethods->xWrite(Real(file), buffer, amount, offset);
}

int Truncate(sqlite3_file* file, sqlite3_int64 size)
{
    return Real(file)->pMethods->xTruncate(Real(file), size);
}

int Sync(sqlite3_file* file, int flags)
{
    return Real(file)->pMethods->xSync(Real(file), flags);
}

int FileSize(sqlite3_file* file, sqlite3_int64* size)
{
    return Real(file)->pMethods->xFileSize(Real(file), size);
}

int Lock(sqlite3_file* file, int level)
{
    return Real(file)->pMethods->xLock(Real(file), level);
}

int Unlock(sqlite3_file* file, int level)
{
    return Real(file)->pMethods->xUnlock(Real(file), level);
}

int CheckReservedLock(sqlite3_file* file, int* reserved)
{
    return Real(file)->pMethods->xCheckReservedLock(Real(file), reserved);
}

int FileControl(sqlite3_file* file, int op, void* argument)
{
    return Real(file)->pMethods->xFileControl(Real(file), op, argument);
}

int SectorSize(sqlite3_file* file)
{
    return Real(file)->pMethods->xSectorSize(Real(file));
}

int DeviceCharacteristics(sqlite3_file* file)
{
    return Real(file)->pMethods->xDeviceCharacteristics(Real(file));
}

// The journal runs in rollback mode: no shared memory and no memory mapping are asked for.
const sqlite3_io_methods Methods = {
    1,
    Close,
    Read,
    Write,
    Truncate,
    Sync,
    FileSize,
    Lock,
    Unlock,
    CheckReservedLock,
    FileControl,
    SectorSize,
    DeviceCharacteristics,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
};

int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags)
{
    auto* wrapped = reinterpret_cast<WrappedFile*>(file);
    wrapped->base.pMethods = nullptr;
    wrapped->real = reinterpret_cast<sqlite3_file*>(wrapped + 1);
    State& disk = Disk();
    // A read-only directory: the journal cannot be made (SQLite's own code for it).
    if ((flags & SQLITE_OPEN_MAIN_JOURNAL) && Tripped() &&
        disk.fault == FaultyDisk::Fault::ReadOnlyJournal) {
        ++disk.failures;
        return SQLITE_READONLY_DIRECTORY;
    }
    (void)vfs;
    const int result = disk.real->xOpen(disk.real, name, wrapped->real, flags, outFlags);
    if (result == SQLITE_OK && wrapped->real->pMethods)
        wrapped->base.pMethods = &Methods;
    return result;
}

int Delete(sqlite3_vfs*, const char* name, int syncDir)
{
    return Disk().real->xDelete(Disk().real, name, syncDir);
}

int Access(sqlite3_vfs*, const char* name, int flags, int* result)
{
    return Disk().real->xAccess(Disk().real, name, flags, result);
}

int FullPathname(sqlite3_vfs*, const char* name, int size, char* out)
{
    return Disk().real->xFullPathname(Disk().real, name, size, out);
}

int Randomness(sqlite3_vfs*, int size, char* out)
{
    return Disk().real->xRandomness(Disk().real, size, out);
}

int Sleep(sqlite3_vfs*, int microseconds)
{
    return Disk().real->xSleep(Disk().real, microseconds);
}

int CurrentTime(sqlite3_vfs*, double* now)
{
    return Disk().real->xCurrentTime(Disk().real, now);
}

int GetLastError(sqlite3_vfs*, int size, char* out)
{
    return Disk().real->xGetLastError(Disk().real, size, out);
}

int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* now)
{
    return Disk().real->xCurrentTimeInt64(Disk().real, now);
}

} // namespace

FaultyDisk::FaultyDisk()
{
    State& disk = Disk();
    // A disk left registered by an earlier owner is not wrapped around itself.
    sqlite3_vfs* current = sqlite3_vfs_find(nullptr);
    if (current != &disk.vfs)
        disk.real = current;
    disk.fault.reset();
    disk.failures = 0;
    sqlite3_vfs& vfs = disk.vfs;
    vfs.iVersion = 2;
    vfs.szOsFile = int(sizeof(WrappedFile)) + disk.real->szOsFile;
    vfs.mxPathname = disk.real->mxPathname;
    vfs.zName = "faulty-disk";
    vfs.xOpen = Open;
    vfs.xDelete = Delete;
    vfs.xAccess = Access;
    vfs.xFullPathname = FullPathname;
    vfs.xDlOpen = nullptr;
    vfs.xDlError = nullptr;
    vfs.xDlSym = nullptr;
    vfs.xDlClose = nullptr;
    vfs.xRandomness = Randomness;
    vfs.xSleep = Sleep;
    vfs.xCurrentTime = CurrentTime;
    vfs.xGetLastError = GetLastError;
    vfs.xCurrentTimeInt64 = CurrentTimeInt64;
    sqlite3_vfs_register(&vfs, 1);
}

FaultyDisk::~FaultyDisk()
{
    State& disk = Disk();
    sqlite3_vfs_unregister(&disk.vfs);
    disk.fault.reset();
}

void FaultyDisk::FailAfter(int writes, Fault fault)
{
    State& disk = Disk();
    disk.fault = fault;
    disk.writesLeft = writes;
    disk.failures = 0;
}

void FaultyDisk::Heal()
{
    Disk().fault.reset();
}

int FaultyDisk::Failures() const
{
    return Disk().failures;
}
