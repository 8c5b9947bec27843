#include "common/ErrorNumbers.h"

#include <cerrno>
#include <map>

QString ErrorDescription(int number)
{
    static const std::map<int, const char*> texts = {
        {Err::InvalidCall, "Invalid procedure call or argument"},
        {Err::Overflow, "Overflow"},
        {Err::OutOfMemory, "Out of memory"},
        {Err::SubscriptOutOfRange, "Subscript out of range"},
        {Err::TypeMismatch, "Type mismatch"},
        {Err::BadFileName, "Bad file name or number"},
        {Err::FileNotFound, "File not found"},
        {Err::FileAlreadyOpen, "File already open"},
        {Err::DeviceIO, "Device I/O error"},
        {Err::FileAlreadyExists, "File already exists"},
        {Err::DiskFull, "Disk full"},
        {Err::TooManyFiles, "Too many files"},
        {Err::DeviceUnavailable, "Device unavailable"},
        {Err::PermissionDenied, "Permission denied"},
        {Err::DiskNotReady, "Disk not ready"},
        {Err::PathFileAccess, "Path/File access error"},
        {Err::PathNotFound, "Path not found"},
        {Err::ObjectNotSet, "Object variable or With block variable not set"},
        {Err::InvalidUseOfNull, "Invalid use of Null"},
        {Err::ObjectUnloaded, "Object was unloaded"},
        {Err::CannotCreateObject, "ActiveX component can't create object"},
        {Err::DatabaseInvalidArgument, "Invalid argument."},
        {Err::UpdateWithoutEdit, "Update or CancelUpdate without AddNew or Edit."},
        {Err::NoCurrentRecord, "No current record."},
        {Err::ReadOnlyDatabase, "Can't update.  Database or object is read-only."},
        {Err::DiskOrNetwork, "Disk or network error."},
        {Err::TableNotFound, "Couldn't find input table or query."},
        {Err::RecordLocked, "Couldn't update; currently locked."},
        {Err::UnrecognizedDatabase, "Unrecognized database format."},
        {Err::DuplicateKey, "Can't have duplicate key; index changes were unsuccessful."},
        {Err::CannotOpenDatabase, "Can't open database."},
        {Err::CouldNotOpenFile, "Couldn't open file."},
        {Err::FieldTooSmall, "The field is too small to accept the amount of data you attempted "
                             "to add.  Try inserting or pasting less data."},
        {Err::ItemNotFound, "Item not found in this collection."},
        {Err::ObjectInvalid, "Object invalid or no longer set."},
        {Err::CancelSelected, "Cancel was selected."},
    };
    const auto found = texts.find(number);
    if (found == texts.end())
        return QStringLiteral("Application-defined or object-defined error");
    return QString::fromLatin1(found->second);
}

QString PlainErrorText(int number)
{
    switch (number) {
    case Err::FileNotFound:
    case Err::PathNotFound:
    case Err::BadFileName:
        return QStringLiteral("A file or folder the program needs was not found.  Check that it "
                              "is where it should be, or ask your instructor.");
    case Err::PermissionDenied:
    case Err::PathFileAccess:
    case Err::ReadOnlyDatabase:
        return QStringLiteral("The program may not read or change a file it needs.  Check that "
                              "you may write to that folder, or ask your instructor.");
    case Err::DiskFull:
        return QStringLiteral("The disk is full.  Make room on it and try again.");
    case Err::DiskNotReady:
    case Err::DeviceUnavailable:
    case Err::DeviceIO:
    case Err::DiskOrNetwork:
        return QStringLiteral("A disk or network drive could not be read or written.  Check "
                              "that it is connected and try again.");
    case Err::FileAlreadyOpen:
    case Err::RecordLocked:
        return QStringLiteral("A file is in use by another program.  Close that program and "
                              "try again.");
    case Err::CannotOpenDatabase:
    case Err::UnrecognizedDatabase:
    case Err::CouldNotOpenFile:
    case Err::TableNotFound:
        return QStringLiteral("A course or journal file could not be opened; it may be "
                              "damaged.  Ask your instructor.");
    case Err::FileAlreadyExists:
        return QStringLiteral("A file of that name is already there.  Remove it or choose "
                              "another name, then try again.");
    case Err::FieldTooSmall:
        return QStringLiteral("A text is too long to be stored.  Shorten it and try again.");
    case Err::OutOfMemory:
    case Err::TooManyFiles:
        return QStringLiteral("The computer ran short of memory or open files.  Close other "
                              "programs and try again.");
    default:
        return QStringLiteral("Something went wrong inside the program.  Try again; if it "
                              "happens again, tell your instructor.  The details are in the "
                              "error log.");
    }
}

int ErrorFromErrno(int errnoValue)
{
    switch (errnoValue) {
    case ENOENT:
        return Err::FileNotFound;
    case ENOTDIR:
        return Err::PathNotFound;
    case ENAMETOOLONG:
    case EINVAL:
        return Err::BadFileName;
    case EEXIST:
        return Err::FileAlreadyExists;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: // a file-size limit is as final as a full disk
        return Err::DiskFull;
    case EMFILE:
    case ENFILE:
        return Err::TooManyFiles;
    case EIO:
        return Err::DeviceIO;
    case ENODEV:
    case ENXIO:
        return Err::DeviceUnavailable;
    case EPERM:
    case EACCES:
    case EROFS:
    case EBUSY:
    default:
        return Err::PathFileAccess;
    }
}
