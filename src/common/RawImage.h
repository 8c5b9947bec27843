#pragma once

#include <QImage>
#include <QString>

// A picture built into the program as raw pixels (width and height as two big-endian 32-bit
// numbers, then the rows of 32-bit pixels in the given format), seen where it lies: no image
// reader and no copy. Null when the resource is missing or its size does not match.
QImage RawImage(const QString& resourcePath, QImage::Format format);
