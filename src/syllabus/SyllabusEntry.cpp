#include "syllabus/SyllabusEntry.h"

#include "common/ErrorLog.h"
#include "common/Services.h"
#include "course/Course.h"
#include "course/DatabaseAccess.h"
#include "session/Session.h"
#include "session/SessionLabels.h"
#include "students/Student.h"
#include "syllabus/Syllabus.h"
#include "workspace/RoadmapRules.h"

namespace {

constexpr char SyllabusExtension[] = ".syl";

Syllabus* CurrentSyllabus()
{
    return appSession().CurrentSyllabus.get();
}

} // namespace

bool SyllabusEntry::Load()
{
    m_rows.clear();
    m_selected = -1;
    Course* course = appSession().CurrentCourse.get();
    std::unique_ptr<RecordSet> rows;
    if (!course || !OpenRecords(*course->DB, QStringLiteral("Syllabus"), rows))
        return false;
    m_rows.append({0, QStringLiteral("<Entire Course>")});
    for (; !rows->IsEOF(); rows->MoveNext())
        m_rows.append({GetLongField(*rows, QStringLiteral("ID")),
                       GetStrField(*rows, QStringLiteral("Name"))});
    for (int row = 0; row < m_rows.size(); ++row) {
        if (IsCurrent(m_rows.at(row).id))
            m_selected = row;
    }
    return true;
}

void SyllabusEntry::Select(int row)
{
    m_selected = row >= 0 && row < m_rows.size() ? row : -1;
}

QString SyllabusEntry::CurrentName() const
{
    const Syllabus* current = CurrentSyllabus();
    return current ? current->Name : QString();
}

bool SyllabusEntry::CanChange() const
{
    const Row* row = SelectedRow();
    return row && row->id != 0;
}

const SyllabusEntry::Row* SyllabusEntry::SelectedRow() const
{
    return m_selected >= 0 ? &m_rows.at(m_selected) : nullptr;
}

bool SyllabusEntry::IsCurrent(qint32 id) const
{
    const Syllabus* current = CurrentSyllabus();
    return current && current->ID == id;
}

bool SyllabusEntry::UseSyllabus(qint32 id, const QString& name)
{
    Session& session = appSession();
    if (!session.UseSyllabus(id)) {
        ShowMessage(QStringLiteral("Unable to load syllabus: ") + name);
        return false;
    }
    // The student's settings remember the current syllabus for the next sign-in.
    if (session.CurrentStudent)
        session.CurrentStudent->SaveSettings(Student::SaveWorkspace);
    ShowSessionLabels();
    return true;
}

bool SyllabusEntry::SelectedSyllabus(Syllabus& syllabus) const
{
    const Row* row = SelectedRow();
    if (!row)
        return false;
    if (IsCurrent(row->id)) {
        syllabus = *CurrentSyllabus();
        return true;
    }
    // A stored syllabus whose items are all gone loads empty, and can still be shown and
    // edited: found is what counts.
    syllabus.Load(row->id);
    return syllabus.ID == row->id;
}

void SyllabusEntry::MakeCurrent()
{
    const Row* row = SelectedRow();
    if (!row || IsCurrent(row->id))
        return;
    UseSyllabus(row->id, row->name);
}

void SyllabusEntry::View()
{
    Syllabus syllabus;
    if (SelectedSyllabus(syllabus))
        appDialogs().Roadmap(RoadmapMode::ViewSyllabus, true, &syllabus);
}

void SyllabusEntry::Edit()
{
    if (!CanChange())
        return;
    // The Roadmap edits a copy: Cancel must leave the stored and the current syllabus alone.
    Syllabus syllabus;
    if (!SelectedSyllabus(syllabus) ||
        !appDialogs().Roadmap(RoadmapMode::EditSyllabus, true, &syllabus) || !syllabus.Save())
        return;
    m_rows[m_selected].name = syllabus.Name;
    if (IsCurrent(syllabus.ID)) {
        *CurrentSyllabus() = syllabus;
        ShowSessionLabels();
    }
}

void SyllabusEntry::New()
{
    if (!SelectedRow())
        return;
    Syllabus syllabus;
    if (!appDialogs().Roadmap(RoadmapMode::EditSyllabus, true, &syllabus) || !syllabus.Save())
        return;
    m_rows.append({syllabus.ID, syllabus.Name});
}

void SyllabusEntry::Delete()
{
    if (!CanChange())
        return;
    const Row row = *SelectedRow();
    if (IsCurrent(row.id) && !UseSyllabus(0, m_rows.at(0).name))
        return;
    if (!DeleteStoredSyllabus(row.id))
        return;
    m_rows.removeAt(m_selected);
    m_selected = std::min(m_selected, int(m_rows.size()) - 1);
}

void SyllabusEntry::Import()
{
    if (!SelectedRow())
        return;
    QString file = QString::fromLatin1(SyllabusExtension);
    QString dir = appGlobals().CoursePath;
    if (!appDialogs().OpenFileDialog(QStringLiteral("Import Syllabus"), FileFilter(), 2, file, dir))
        return;
    Syllabus syllabus;
    if (syllabus.Import(file))
        m_rows.append({syllabus.ID, syllabus.Name});
}

void SyllabusEntry::Export()
{
    Syllabus syllabus;
    if (!SelectedSyllabus(syllabus))
        return;
    QString file = syllabus.Name + QString::fromLatin1(SyllabusExtension);
    QString dir = appGlobals().CoursePath;
    if (appDialogs().SaveFileDialog(QStringLiteral("Export Syllabus"), FileFilter(), 2, file, dir))
        syllabus.Export(file);
}

QString SyllabusEntry::FileFilter() const
{
    const QString extension = QString::fromLatin1(SyllabusExtension);
    return QStringLiteral("All Files (*.*)|*.*|Korilo Syllabus (*") + extension +
           QStringLiteral(")|*") + extension;
}
