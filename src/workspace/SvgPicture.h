#pragma once

#include <QImage>
#include <QSize>
#include <QString>

// Our pictures are SVG drawings compiled into the program; this renders one at a logical size,
// sharp on the primary screen's pixel ratio. A picture that cannot be read gives a null image.
QImage RenderSvg(const QString& resourcePath, QSize logicalSize);
