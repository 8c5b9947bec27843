#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

class CourseFixture;
class TestServices;

// A class of five students of the small test course "LINUX" (4 tasks, questions 1 to 4), made by
// the student program's own code: the course registered and the students added through its
// registry store, the answers and finished tasks recorded through its Course object.
//   ann  "Ann Lee"      pretest 1 of 1 sure; post-test 2 of 3 right, the wrong one (question 3)
//                       answered "Sure"; tasks 1001 (09:31) and 1000 (09:45) done
//   bob  "Ray, Bob"     a wrong pretest answer; task 1002 skipped (10:00), 1010 done (10:10)
//   cy   "Cy "C" Oh"    nothing done yet
//   dan  "=Dan Roe"     registered, but his directory holds no journal
//   eve  "Eve Ng"       a journal that is no database
class ClassFixture
{
public:
    ClassFixture();
    ~ClassFixture();

    QString registryPath() const;
    QString studentDir(const QString& studentId) const;
    QString journal(const QString& studentId) const;

    std::unique_ptr<TestServices> services;
    std::unique_ptr<CourseFixture> course;
    bool ready = false;

private:
    bool registerClass() const;
    bool workAsAnn() const;
    bool workAsBob() const;
    bool makeJournal(const QString& studentId) const;
};
