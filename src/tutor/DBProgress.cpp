#include "tutor/DBProgress.h"

#include "common/HelpContexts.h"
#include "common/ProgressBox.h"
#include "common/TextFit.h"
#include "ui_DBProgress.h"

#include <QCoreApplication>

DBProgress::DBProgress(QWidget* parent) : QDialog(parent), m_ui(std::make_unique<Ui::DBProgress>())
{
    m_ui->setupUi(this);
    // F1 opens the guide's section on this window.
    setProperty("helpContext", HelpContexts::GettingStarted);
    // A tool window keeps out of the task bar; without a close button the operation that owns
    // the box is the only one to end it.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(size());
    TextFit::KeepTextsFitted(*this);
}

DBProgress::~DBProgress() = default;

void DBProgress::Render(const ProgressBox& box)
{
    setWindowTitle(box.Caption());
    m_ui->Task->setText(box.Text());
    m_ui->Progress->setValue(box.Percent());
    TextFit::FitTexts(*this);
    if (!isVisible())
        show();
    repaint();
    // The caller blocks the event loop; let the window be mapped and exposed so the repaint
    // reaches the screen. User input waits until the operation is over.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
