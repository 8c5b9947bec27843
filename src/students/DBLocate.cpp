#include "students/DBLocate.h"

#include "common/Paths.h"
#include "common/Services.h"
#include "students/LocateRules.h"
#include "ui_DBLocate.h"

#include <QFileDialog>

namespace {

// "All Files (*.*)|*.*|App (*.exe)|*.exe" in the file dialog's own notation. "*.*" means every
// file, also those without a dot.
QString ToQtFilter(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList entries;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString label = parts.at(i);
        const qsizetype paren = label.lastIndexOf(QLatin1String(" ("));
        if (paren >= 0)
            label.truncate(paren);
        QString patterns = parts.at(i + 1);
        patterns.replace(QLatin1String("*.*"), QLatin1String("*"))
            .replace(QLatin1Char(';'), QLatin1Char(' '));
        entries.append(label + QStringLiteral(" (") + patterns + QLatin1Char(')'));
    }
    return entries.join(QStringLiteral(";;"));
}

} // namespace

DBLocate::DBLocate(const QString& location, const QString& fileName, const QString& description,
                   int helpContext, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::DBLocate>()), m_fileName(fileName),
      m_helpContext(helpContext > 0 ? helpContext : 0)
{
    m_ui->setupUi(this);
    setFixedSize(size());
    m_ui->Prompt->setText(
        LocatePrompt(description, OpticalMountOf(location), appGlobals().CourseName));
    m_ui->Location->setText(location);
    m_ui->Location->selectAll();
    m_ui->Location->setFocus();
    connect(m_ui->OK, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_ui->Cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_ui->Browse, &QPushButton::clicked, this, &DBLocate::Browse);
}

DBLocate::~DBLocate() = default;

QString DBLocate::Location() const
{
    return m_ui->Location->text();
}

void DBLocate::Browse()
{
    const QString start = JoinPath(m_ui->Location->text(), m_fileName);
    const QString picked = QFileDialog::getOpenFileName(this, windowTitle(), start,
                                                        ToQtFilter(LocateBrowseFilter(m_fileName)));
    if (picked.isEmpty())
        return;
    QString dir;
    QString name;
    QString ext;
    SplitPath(picked, dir, name, ext);
    m_ui->Location->setText(dir.isEmpty() ? QStringLiteral("/") : dir);
}
