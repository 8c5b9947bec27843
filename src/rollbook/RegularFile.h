#pragma once

#include <QFile>
#include <QString>

// Opens a file an instructor names for reading, only when it is a regular file: a named pipe or a
// device is refused at once instead of holding the tool until something writes to it. The
// reason, in the tool's words, when it gives false.
bool openRegularFile(const QString& path, QFile& file, QString& failure);
