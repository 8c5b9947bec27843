#pragma once

#include "TutorialContent.h"

#include <QPixmap>

// The picture beside a tutorial page, drawn at the given size.
QPixmap DrawTutorialPicture(TutorialPicture picture, QSize size);
