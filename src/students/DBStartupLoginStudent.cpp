#include "students/DBStartupLoginStudent.h"

#include "common/HelpContexts.h"
#include "common/ProgramColours.h"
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
    // The name, centred in the top three tenths, stands on the band's solid part, so the white
    // reads on all of it; the labels below stand on the grey.
    const auto colour = [](const RgbColour& rgb) { return QColor(rgb.red, rgb.green, rgb.blue); };
    const ColourPair& name = ProgramColours::LoginBand;
    const QColor grey = colour(ProgramColours::LoginGrey.background);
    QLinearGradient band(0, 0, 0, height());
    band.setColorAt(0, colour(name.background));
    band.setColorAt(0.22, colour(name.background));
    band.setColorAt(0.3, grey);
    band.setColorAt(1, grey);
    painter.fillRect(rect(), band);
    painter.setPen(colour(name.text));
    painter.drawText(QRect(0, 0, width(), height() * 3 / 10), Qt::AlignCenter,
                     QStringLiteral("Korilo Workshop"));
    LoginDialog::paintEvent(event);
}
