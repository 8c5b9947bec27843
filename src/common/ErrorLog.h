#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

// The program's error reporting. Errors the user can act on are shown at once, in plain words
// (their numbers go to the log, or show in debug mode); run-time errors and developer notes go
// to one sink that either shows them (debug mode) or appends them to the error log and offers
// to quit when they come too fast.

void LogError(const QString& prompt, const QString& title);
void DebugError(int number, const std::optional<QString>& context = std::nullopt);
void DebugMessage(const QString& text);
void ErrorMessage(int number, const std::optional<QString>& context = std::nullopt);
void ShowMessage(const QString& prompt);
// An error as the student reads it: plain words, or with its number in debug mode.
QString StudentErrorText(int number);
int ShowQuestion(const QString& prompt, int buttons);
// Tells the student what of their work was not saved and why (error, in plain words), and asks
// whether to try again; true for Retry. cancelMeans says what Cancel does.
bool OfferToRetrySave(const QString& what, int error, const QString& cancelMeans);
// Whether a failed write of the student's work may succeed once the student acts: a full disk,
// a read-only or unreachable folder.
bool IsStorageError(int error);

// One line of the error log, without its line end: "[12/16/26 09:30 AM] DEBUG ERROR - text".
QString ErrorLogLine(const QDateTime& when, const QString& title, const QString& text);
