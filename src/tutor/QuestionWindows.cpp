#include "tutor/QuestionWindows.h"

bool IsSACorrect(const QString& correctAnswer, const QString& answer)
{
    if (answer.isEmpty())
        return false;
    // An empty correct text is contained in every answer.
    return answer.contains(correctAnswer, Qt::CaseInsensitive);
}
