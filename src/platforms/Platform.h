#pragma once

#include <QString>

class RecordSet;

// An outside application that a task's lab runs in, as the course lists it. Controls running
// copies of it: the lab's (task instance) and the solution's (answer instance).
class Platform
{
public:
    bool Init(const RecordSet& row);

    qint32 ID = 0;
    QString Name;
    QString File;
    quint64 hMain = 0;
    quint64 hAnswerMain = 0;
    qint16 InUse = 0;
    QString OpenKeys;
    QString CloseKeys;
    QString SaveKeys;
    QString QuitKeys;

    const QString& ProgramDir() const { return m_programDir; }
    const QString& ClassMain() const { return m_classMain; }
    const QString& AppTitle() const { return m_appTitle; }
    bool IsMDI() const { return m_isMDI; }
    bool RegistersOnce() const { return m_regOleApp; }
    bool RunsFromTaskDir() const { return m_taskDir; }

private:
    QString m_programDir;
    QString m_classMain;
    QString m_appTitle;
    bool m_isMDI = false;
    qint64 m_taskProcess = 0;
    qint64 m_answerProcess = 0;
    bool m_taskStartedByStudent = false;
    bool m_answerStartedByStudent = false;
    bool m_regOleApp = false;
    bool m_taskDir = false;
};
