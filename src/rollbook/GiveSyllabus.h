#pragma once

#include <QString>
#include <QStringList>

// Gives a syllabus file (.syl, as korilon exports it) to a class: imports it into the journal of
// every named student of a course, or of every student when none is named, and can make it each
// one's current syllabus. A syllabus of the same name already in a journal is replaced, so giving
// it again changes nothing. Items the course lacks are left out and counted. A student signed in
// at that moment works in the journal: the journal is left alone and the student reported.
class GiveSyllabus
{
public:
    enum class Outcome { Given, Replaced, InUse, Refused };

    struct Row
    {
        QString studentId;
        Outcome outcome = Outcome::Refused;
        QString detail;
    };

    struct Result
    {
        QString courseId;
        QString syllabusName;
        QString failure; // why no journal was touched; empty otherwise
        QStringList notes;
        QList<Row> rows;

        int count(Outcome outcome) const;
        QStringList lines() const;
        bool succeeded() const;
    };

    static Result run(const QString& registryFilePath, const QString& courseId,
                      const QString& syllabusFilePath, const QStringList& studentIds,
                      bool makeCurrent);
};
