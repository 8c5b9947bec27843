#include "RecordingUser.h"

void RecordingUser::warn(const QString& text)
{
    transcript.append(QStringLiteral("warning: ") + text);
    warnings.append(text);
}

void RecordingUser::present(const InfoContent& content)
{
    transcript.append(QStringLiteral("info: ") + content.caption);
    shown.append(content);
    if (whileInfoShown)
        whileInfoShown();
}

void RecordingUser::present(const QString& courseId)
{
    transcript.append(QStringLiteral("class progress: ") + courseId);
    progressShown.append(courseId);
}
