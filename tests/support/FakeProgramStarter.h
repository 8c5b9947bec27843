#pragma once

#include "tutor/ProgramStarter.h"

// Starts nothing: records each start and hands back a scripted process id (0 = failed).
class FakeProgramStarter : public ProgramStarter
{
public:
    struct Launch
    {
        QString program;
        QStringList arguments;
        QString workingDir;
    };

    qint64 Start(const QString& program, const QStringList& arguments,
                 const QString& workingDir) override
    {
        m_starts.append({program, arguments, workingDir});
        return m_pid;
    }

    void SetPid(qint64 pid) { m_pid = pid; }
    const QList<Launch>& Starts() const { return m_starts; }

private:
    QList<Launch> m_starts;
    qint64 m_pid = 4242;
};
