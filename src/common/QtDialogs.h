#pragma once

#include "common/Dialogs.h"

// The real windows behind the Dialogs door: Qt message boxes and the program's dialog forms.
class QtDialogs : public Dialogs
{
public:
    void ResetMousePointer() override;
    int MessageBox(PromptKind kind, const QString& title, const QString& text,
                   int buttons) override;
    bool Locate(QString& location, const QString& fileName, const QString& description,
                int helpContext) override;
};
