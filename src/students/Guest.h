#pragma once

#include <QString>

// The guest: an ID anyone may sign in with, in any letter case, working in a directory of its
// own, one for every course: the default student directory joined with "Guest".
QString GuestPath();
bool IsGuestID(const QString& studentID);
