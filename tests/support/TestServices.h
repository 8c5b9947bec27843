#pragma once

#include "ScriptedDialogs.h"
#include "common/FakeClock.h"
#include "common/FakeWindowSystem.h"
#include "common/Globals.h"
#include "common/Services.h"

#include <QTemporaryDir>
#include <memory>

// A fresh program state for one test case: new Globals, scripted dialogs, a fake clock, a fake
// window system, and a private directory holding the registry file, the error log and the program
// directory.
class TestServices
{
public:
    TestServices();

    QString Dir() const { return m_dir.path(); }
    QString LogText() const;
    QStringList LogLines() const;
    QString RegistryText() const;
    void WriteRegistry(const QByteArray& text) const;

    QTemporaryDir m_dir;
    Globals globals;
    ScriptedDialogs dialogs;
    FakeClock clock;
    FakeWindowSystem windows;

private:
    std::unique_ptr<Services> m_services;
};
