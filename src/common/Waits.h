#pragma once

#include <QString>

// Waits with a way out: a deadline on the program's tick count, and the question whether to go
// on waiting once it has passed.

// The tick count ms milliseconds from now.
qint64 Deadline(qint64 ms);

// Whether the wait has timed out. Before deadline: false. After it, with an interval of 0 or
// less: true without asking. Otherwise asks whether to continue waiting (text + ".  " +
// "Continue waiting?", or "Timed out.  Continue waiting?" without text; text becomes the
// question); Yes moves deadline interval ms past now and gives false, No gives true.
bool TimedOut(qint64& deadline, qint64 interval, QString& text);
bool TimedOut(qint64& deadline, qint64 interval, const QString& text = QString());
