#pragma once

#include <QList>
#include <QString>

class Syllabus;

// What the "Syllabus" window does, free of its widgets: the list of syllabi (the built-in "Entire
// Course" first, then the stored ones in the table's order), the selected line and the commands
// on it. The window shows Rows() and Selected() after each command.
class SyllabusEntry
{
public:
    struct Row
    {
        qint32 id;
        QString name;
    };

    // Reads the stored syllabi; false when they cannot be read (the window then closes).
    bool Load();

    const QList<Row>& Rows() const { return m_rows; }
    // The selected line, -1 for none.
    int Selected() const { return m_selected; }
    void Select(int row);
    // The current syllabus's name, for the "Current Syllabus" frame.
    QString CurrentName() const;
    // Edit and Delete work on stored syllabi only.
    bool CanChange() const;

    // Each command does nothing without a selected line.
    void MakeCurrent();
    void View();
    void Edit();
    void New();
    void Delete();
    // Import and Export open their file dialogs in the signed-in student's directory.
    void Import();
    void Export();

    // The file name Export proposes for a syllabus: its name made a valid file name ("Mon/Tue"
    // gives "Mon-Tue.syl"), "Syllabus.syl" when nothing of it is left.
    static QString ProposedFileName(const QString& syllabusName);

private:
    const Row* SelectedRow() const;
    bool IsCurrent(qint32 id) const;
    bool UseSyllabus(qint32 id, const QString& name);
    // The selected syllabus loaded afresh, or a copy of the current one when it is selected.
    bool SelectedSyllabus(Syllabus& syllabus) const;
    QString FileFilter() const;

    QList<Row> m_rows;
    int m_selected = -1;
};
