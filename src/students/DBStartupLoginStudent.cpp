#include "students/DBStartupLoginStudent.h"

#include "common/HelpContexts.h"
#include "common/TextFit.h"
#include "ui_DBStartupLoginStudent.h"

#include <QLinearGradient>
#include <QPainter>

DBStartupLoginStudent::DBStartupLoginStudent(const QString& proposedID, QWidget* parent)
    : LoginDialog(proposedID, parent), m_ui(std::make_unique<Ui::DBStartupLoginStudent>())
{
    m_ui->setupUi(this);
    // F1 opens the guide's section on this window.
    setProperty("helpContext", HelpContexts::SigningIn);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(LoginEntry::StartupCaption());
    Attach(m_ui->StudentID, m_ui->Password, m_ui->OK, m_ui->Cancel);
    TextFit::KeepTextsFitted(*this);
}

DBStartupLoginStudent::~DBStartupLoginStudent() = default;

// The background picture: a quiet band of the product's colours behind the light grey.
void DBStartupLoginStudent::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    QLinearGradient band(0, 0, 0, height());
    band.setColorAt(0, QColor(0x1f, 0x4e, 0x79));
    band.setColorAt(0.3, QColor(192, 192, 192));
    band.setColorAt(1, QColor(192, 192, 192));
    painter.fillRect(rect(), band);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 0, width(), height() * 3 / 10), Qt::AlignCenter,
                     QStringLiteral("Korilo Workshop"));
    LoginDialog::paintEvent(event);
}
