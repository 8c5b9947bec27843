#pragma once

#include "ClassProgressPresenter.h"
#include "InfoPresenter.h"
#include "Warnings.h"

#include <QList>
#include <QStringList>
#include <functional>

// Stands in for the user at the message boxes and the information window: records every
// warning and every showing in one transcript, in order, and closes each at once.
class RecordingUser : public Warnings, public InfoPresenter, public ClassProgressPresenter
{
public:
    void warn(const QString& text) override;
    void present(const InfoContent& content) override;
    void present(const QString& courseId) override;

    QStringList transcript;
    QStringList warnings;
    QList<InfoContent> shown;
    QStringList progressShown; // course IDs
    // Runs while the information window is up, as a user's actions in the meantime would.
    std::function<void()> whileInfoShown;
};
