#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Creates the students of a class roster for a course, as korilon's New Student window creates
// one: the student's directory, the journal (a copy of the course database with the Student row
// filled in) and the roster's registry entry, all the roster's entries in one registry write.
//
// The roster is a CSV file (RFC 4180, UTF-8) whose header row names its columns: StudentID,
// FirstName and LastName, and optionally Directory and Password (any order, any letter case).
// A row without a Directory gets the course's DefaultStudentPath joined with the student ID and
// the course ID, as the New Student window proposes. Every row is reported: created, skipped
// (the ID is registered already) or refused with the reason. A refused row leaves nothing
// behind, and if the registry cannot be written no student is created at all.
class RosterImport
{
public:
    enum class Outcome { Created, Skipped, Refused };

    struct Row
    {
        int line = 0; // in the file
        QString studentId;
        QString name;
        QString directory;
        Outcome outcome = Outcome::Refused;
        QString reason; // why it was skipped or refused
    };

    struct Result
    {
        QString courseId; // as the registry spells it
        QString failure;  // why nothing could be imported at all; empty otherwise
        QList<Row> rows;

        int count(Outcome outcome) const;
        // One line per row, then a summary line.
        QStringList lines() const;
        bool succeeded() const { return failure.isEmpty() && count(Outcome::Refused) == 0; }
    };

    static Result run(const QString& registryFilePath, const QString& courseId,
                      const QString& rosterFilePath);
};
