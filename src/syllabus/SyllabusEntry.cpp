#include "syllabus/SyllabusEntry.h"

#include "common/ErrorLog.h"
#include "common/RoadmapModes.h"
#include "common/Services.h"
#include "course/Course.h"
#include "course/DatabaseAccess.h"
#include "syllabus/Syllabus.h"
#include "syllabus/SyllabusSession.h"

#include <QDir>

namespace {

constexpr char SyllabusExtension[] = ".syl";

Syllabus* CurrentSyllabus()
{
    const SyllabusSession* session = StoredSyllabusSession();
    return session ? session->CurrentSyllabusOfStudent() : nullptr;
}

// Where the file dialogs start: the student's own directory, which the student may write; the
// course directory is read-only after an install.
QString StudentFolder()
{
    const Globals& globals = appGlobals();
    if (globals.StudentLoggedIn && !globals.StudentPath.isEmpty())
        return globals.StudentPath;
    return globals.DefStudentPath.isEmpty() ? QDir::homePath() : globals.DefStudentPath;
}

} // namespace

bool SyllabusEntry::Load()
{
    m_rows.clear();
    m_selected = -1;
    const SyllabusSession* session = StoredSyllabusSession();
    Course* course = session ? session->OpenedCourse() : nullptr;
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
    SyllabusSession* session = StoredSyllabusSession();
    if (!session || !session->UseSyllabus(id)) {
        ShowMessage(QStringLiteral("Unable to load syllabus: ") + name);
        return false;
    }
    session->RememberCurrentSyllabus();
    session->ShowSessionLabels();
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
        StoredSyllabusSession()->ShowSessionLabels();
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
    QString dir = StudentFolder();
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
    QString file = ProposedFileName(syllabus.Name);
    QString dir = StudentFolder();
    if (appDialogs().SaveFileDialog(QStringLiteral("Export Syllabus"), FileFilter(), 2, file, dir))
        syllabus.Export(file);
}

QString SyllabusEntry::ProposedFileName(const QString& syllabusName)
{
    // A slash would name a folder, and a control character has no place in a file name.
    QString name;
    for (const QChar c : syllabusName)
        name += c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20 ||
                        c.unicode() == 0x7F
                    ? QLatin1Char('-')
                    : c;
    name = name.trimmed();
    // Nor may it be hidden, or nothing but dots.
    while (name.startsWith(QLatin1Char('.')))
        name.remove(0, 1);
    if (name.isEmpty())
        name = QStringLiteral("Syllabus");
    return name + QString::fromLatin1(SyllabusExtension);
}

QString SyllabusEntry::FileFilter() const
{
    const QString extension = QString::fromLatin1(SyllabusExtension);
    return QStringLiteral("All Files (*.*)|*.*|Korilo Syllabus (*") + extension +
           QStringLiteral(")|*") + extension;
}
