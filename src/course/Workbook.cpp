#include "course/Workbook.h"

#include "common/Paths.h"
#include "common/Services.h"

bool Workbook::Init(CourseObject* parent, qint32 id, const QString& name, const QString& file)
{
    Parent = parent;
    ID = id;
    Name = name;
    m_file = file;
    return true;
}

QString Workbook::File() const
{
    return m_file.isEmpty() ? QString() : JoinPath(appGlobals().LabsPath, m_file);
}
