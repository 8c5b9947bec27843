#pragma once

#include <QtGlobal>
#include <optional>

class Syllabus;

// The lifetime of the one tutor session and the controls around it: start, stop, the question
// before an operation that needs the session stopped, skipping a task, and the deferred next
// step, which runs from the bar's timer once the window that asked for it is gone.
bool StartTutor(Syllabus* syllabus);
void StopTutor();
// True when no session runs or the student agreed to stop it.
bool ConfirmStopTutor();
void RequestTutorStep(std::optional<quint64> window = std::nullopt);
void SkipTutorTask();
// The bar's "Show Lab Solution" and "Minimize All".
void ShowTutorAnswer();
void MinimizeTutorPlatforms(bool minimize);
