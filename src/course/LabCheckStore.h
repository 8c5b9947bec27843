#pragma once

#include "common/LabCheck.h"

#include <QDateTime>
#include <QList>

class Database;

// How a course object's labs fared in their checks: labs whose checks ran, and of those the labs
// whose latest run passed every check.
struct LabCheckTally
{
    int checked = 0;
    int passed = 0;
};

// The lab checks in an open journal: the course's checks of each task (a course built before
// checks existed has none) and the student's runs of them.
class LabCheckStore
{
public:
    explicit LabCheckStore(Database& database) : m_database(database) {}

    // The task's checks in their order; false (reported) when the table cannot be read.
    bool Load(qint32 taskID, QList<LabCheck>& checks);
    // One run: a row per check, all with the same run number and time.
    bool Record(qint32 taskID, const QList<LabCheckResult>& results, const QDateTime& when);
    // The labs of the tasks at or below a course object (type and ID).
    bool Tally(int objType, qint32 id, LabCheckTally& tally);

private:
    Database& m_database;
};
