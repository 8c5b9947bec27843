#pragma once

#include "tutor/ProgramStarter.h"

// Starts the program as a detached process that outlives ours.
class DetachedProgramStarter : public ProgramStarter
{
public:
    qint64 Start(const QString& program, const QStringList& arguments,
                 const QString& workingDir) override;
};
