#pragma once

#include <QString>

// What is done with a removed student's directory: its kind of drive decides the choices offered,
// and only a directory that holds this very student's journal is ever moved or deleted.

enum class DriveKind {
    Missing,   // the directory does not exist
    Fixed,     // a local disk
    Removable, // a removable disk or an optical disc
    Network,   // a network file system
};

DriveKind DriveKindOf(const QString& dir);
// Whether a file-system type names a network file system (nfs, cifs, smb..., fuse.sshfs).
bool IsNetworkFileSystem(const QString& type);
// A path that is not on this machine's own tree: relative, or a "//server/share" name.
bool IsNetworkPath(const QString& dir);

// Whether the directory may be removed as the student's: it holds a journal whose Student row
// belongs to the student, and neither the course in use nor the signed-in student's directory
// lies inside it. Shows why not when it may not.
bool MayRemoveStudentDirectory(const QString& dir, const QString& studentID);

// Asks which way the student's journal and lab files go and carries it out; "&Leave" keeps them.
void OfferToRemoveStudentFiles(const QString& dir, const QString& studentID, const QString& name);
