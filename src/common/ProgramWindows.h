#pragma once

#include "common/WindowSystem.h"

#include <QString>
#include <QStringList>

// Starting another program and waiting for its window, and embedding another program's window
// in one of ours, over the current WindowSystem.

// Starts program with arguments without taking the focus and waits for its top-level window:
// one matching className and title (an empty one matches any) owned by the started process or
// one of its children. Asks every 10 s whether to keep waiting. False when the program could not
// be started; true otherwise, with window 0 when the user stopped waiting.
bool LaunchProgram(const QString& program, const QStringList& arguments, const QString& className,
                   const QString& title, qint64& processID, WindowId& window);

// The height of the horizontal and the width of the vertical scroll bar the window shows, or 0.
int HScrollHeight(WindowId window);
int VScrollWidth(WindowId window);

// Makes child a child window of parent and fits it; false when that failed.
bool SetParentWindow(WindowId child, WindowId parent);
// Places and sizes child so that its frame, caption and menu bar lie outside parent.
void FitToParent(WindowId child, WindowId parent);
