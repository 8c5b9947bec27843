#include "syllabus/SyllabusSession.h"

#include "common/Services.h"

SyllabusSession* StoredSyllabusSession()
{
    return dynamic_cast<SyllabusSession*>(Services::Current().StoredSession());
}
