#pragma once

#include <QString>

// The run-time error numbers the program reports, and the conventional text of each, so that a
// report reads "Error 53: File not found" whatever failed underneath.
namespace Err {
constexpr int InvalidCall = 5;
constexpr int Overflow = 6;
constexpr int OutOfMemory = 7;
constexpr int SubscriptOutOfRange = 9;
constexpr int TypeMismatch = 13;
constexpr int BadFileName = 52;
constexpr int FileNotFound = 53;
constexpr int FileAlreadyOpen = 55;
constexpr int DeviceIO = 57;
constexpr int FileAlreadyExists = 58;
constexpr int DiskFull = 61;
constexpr int TooManyFiles = 67;
constexpr int DeviceUnavailable = 68;
constexpr int PermissionDenied = 70;
constexpr int DiskNotReady = 71;
constexpr int PathFileAccess = 75;
constexpr int PathNotFound = 76;
constexpr int ObjectNotSet = 91;
constexpr int InvalidUseOfNull = 94;
constexpr int ObjectUnloaded = 364;
constexpr int CannotCreateObject = 429;
constexpr int DatabaseInvalidArgument = 3001;
constexpr int NoCurrentRecord = 3021;
constexpr int DuplicateKey = 3022;
constexpr int ReadOnlyDatabase = 3027;
constexpr int DiskOrNetwork = 3043;
constexpr int CannotOpenDatabase = 3049;
constexpr int CouldNotOpenFile = 3051;
constexpr int FieldTooSmall = 3163;
constexpr int TableNotFound = 3078;
constexpr int UpdateWithoutEdit = 3020;
constexpr int RecordLocked = 3260;
constexpr int ItemNotFound = 3265;
constexpr int UnrecognizedDatabase = 3343;
constexpr int ObjectInvalid = 3420;
constexpr int CancelSelected = 32755;
} // namespace Err

QString ErrorDescription(int number);
// What failed and what to do about it, in words a student can act on; no number.
QString PlainErrorText(int number);

// Maps an operating-system error (errno) met while working on a file or directory to the
// run-time error number the program reports for it.
int ErrorFromErrno(int errnoValue);
