#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// Rollbook's one write to the registry file: new students of a course, all in one write, the way
// korilon's registry store writes a file (it shares no code with korilon). Under an exclusive
// lock (flock) on the file itself, the file is read again, the students' keys that are not there
// yet are appended (a key with its "Name" and "Path" values), and the new file is written beside
// it, synced and renamed over it, keeping its mode and owner. A symbolic link is written through
// to its target. So a korilon writing at the same moment loses nothing, and no reader ever sees
// a student without a name and a directory.
namespace RegistryWriter {

struct NewStudent
{
    QString studentId;
    QString name;
    QString directory;
};

// Whether a text can be a key name (a course or student ID) or a value of the file.
bool isValidKeyName(const QString& name);
bool isValidValue(const QString& value);

// Adds the students below Students\<courseId>; the IDs found already there (in any letter case)
// are left alone and listed in alreadyThere. The reason when the file cannot be written; then
// nothing was.
std::optional<QString> addStudents(const QString& registryFilePath, const QString& courseId,
                                   const QList<NewStudent>& students, QStringList& alreadyThere);

} // namespace RegistryWriter
