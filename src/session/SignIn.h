#pragma once

#include "students/Guest.h"

#include <QString>

// Signing a student in: the guest, a registered student or a new one, for whom the directory
// and the journal (a byte copy of the course database with its Student row filled in) are
// created and who is added to the course's roster. Passwords travel scrambled only.

// Saves the signed-in student's workspace state, when that student's course is open.
void SaveSignedInWorkspace();

// Signs the student in and opens the course on the student's journal. retry is true only when
// the new-student dialog was cancelled: the caller then shows its login dialog again.
bool LoginStudent(QString& studentID, QString& sePassword, bool& retry);

// Creates the student's directory and journal and registers the student (never the guest).
// welcome is true when sign-in found no usable journal, false for the roster's "New".
bool CreateStudent(QString& studentID, QString& name, QString& dir, QString& sePassword,
                   bool welcome, bool& retry);

class DatabaseLock;
// CreateStudent that leaves the claim on the new journal in journalLock, for the caller to hold
// until its course holds it too.
bool CreateStudentLocked(QString& studentID, QString& name, QString& dir, QString& sePassword,
                         bool welcome, bool& retry, DatabaseLock& journalLock);

// The "Login Student..." command: the login dialog until a sign-in succeeds or is abandoned.
void LoginCommand();

// Sign-in at start-up, once the course and the multi-user switch are known: proposes the guest
// in demo mode, else the last student; greets a first user; asks through the start-up login
// dialog in multi-user mode; and tries again for as long as the user keeps answering. On success
// the bar (when there is one) carries the course's name in its title; showing the bar is the
// caller's. False when the program must end.
bool SignInAtStartup();
