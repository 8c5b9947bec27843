#pragma once

#include "common/Dialogs.h"

#include <memory>

class QProgressDialog;

// The real windows behind the Dialogs door: Qt message boxes and the program's dialog forms.
class QtDialogs : public Dialogs
{
public:
    QtDialogs();
    ~QtDialogs() override;
    void ResetMousePointer() override;
    int MessageBox(PromptKind kind, const QString& title, const QString& text,
                   int buttons) override;
    bool Locate(QString& location, const QString& fileName, const QString& description,
                int helpContext) override;
    bool Ask(const QString& title, const QString& prompt, int maxLength, bool passwordMode,
             const QString& initial, QString& answer) override;
    void ProgressOpen(const QString& caption) override;
    void ProgressStep(const QString& text, int percent) override;
    void ProgressClose(const QString& text, qint64 holdMs) override;

private:
    std::unique_ptr<QProgressDialog> m_progress;
};
