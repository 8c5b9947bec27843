#pragma once

#include <QString>

// Writes a large, valid course source with its LabFiles/ and Answers/ for benchmarks: the same
// sizes always give the same files.
class CourseGenerator
{
public:
    struct Sizes
    {
        int goals = 50;
        int skills = 200;
        int tasks = 1000;
        int questions = 10; // per task
    };

    // False with the reason in error when the sizes are impossible or a file cannot be written.
    static bool Generate(const QString& dir, const Sizes& sizes, QString& error);
};
