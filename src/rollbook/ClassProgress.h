#pragma once

#include "ClassReport.h"

#include <optional>

class RegistrySnapshot;

// Builds the class progress report of a course: the students the registry lists for it, each
// with the summary of their journal. Journals are read in parallel, each read-only; one that is
// missing or cannot be read is reported in its row and the others are read all the same.
class ClassProgress
{
public:
    // Nothing when no course of that ID is registered (IDs compare without letter case).
    static std::optional<ClassReport> read(const RegistrySnapshot& registry,
                                           const QString& courseId);
    // The students of a course without their journals.
    static std::optional<ClassReport> roster(const RegistrySnapshot& registry,
                                             const QString& courseId);
    static void readJournals(QList<StudentProgress>& students);
};
