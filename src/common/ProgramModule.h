#pragma once

#include <QFunctionPointer>
#include <QString>
#include <QStringList>

// The program's own modules: parts that pull in large libraries (sound, charts) are loaded on
// first use, so that start-up does not pay for them. A module sits beside the program, or in
// lib/korilo of the installation the program belongs to.

// The module's exported function of that name; null with the reason in error when the module
// is missing, cannot be loaded or lacks the function.
QFunctionPointer ResolveModuleFunction(const QString& module, const char* function, QString& error);

// Where a module of that name is looked for, in order.
QStringList ModuleCandidates(const QString& programDir, const QString& module);
