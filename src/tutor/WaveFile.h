#pragma once

#include <QString>

// Playing time in milliseconds of a RIFF/WAVE file with PCM data, read from its header;
// -1 when the file cannot be read or is not such a file.
qint64 WaveDuration(const QString& path);
