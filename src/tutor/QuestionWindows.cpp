#include "tutor/QuestionWindows.h"

bool IsSACorrect(const QString& correctAnswer, const QString& answer)
{
    return !answer.isEmpty() && answer.contains(correctAnswer, Qt::CaseInsensitive);
}
