#include "students/LoginDialog.h"

#include "common/ProgramColours.h"
#include "common/StarMask.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>

LoginDialog::LoginDialog(const QString& proposedID, QWidget* parent)
    : QDialog(parent), m_entry(proposedID)
{
}

void LoginDialog::Attach(QLineEdit* studentID, QLineEdit* password, QPushButton* ok,
                         QPushButton* cancel)
{
    m_studentID = studentID;
    m_password = password;
    // The text colour goes with the grey: a dark desktop's light text would not read on it.
    const ColourPair& colours = ProgramColours::LoginGrey;
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor(colours.background.red, colours.background.green,
                                           colours.background.blue));
    grey.setColor(QPalette::WindowText,
                  QColor(colours.text.red, colours.text.green, colours.text.blue));
    setPalette(grey);
    setAutoFillBackground(true);
    setFixedSize(size());
    m_studentID->setMaxLength(LoginEntry::MaxIDLength);
    m_password->setMaxLength(LoginEntry::MaxPasswordLength);
    UseStarMask(*m_password);
    m_studentID->setText(m_entry.ProposedID());
    m_studentID->installEventFilter(this);
    connect(ok, &QPushButton::clicked, this, [this] {
        m_sePassword = LoginEntry::ScrambledPassword(m_password->text());
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QString LoginDialog::StudentID() const
{
    return m_studentID->text();
}

QString LoginDialog::ScrambledPassword() const
{
    return m_sePassword;
}

bool LoginDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_studentID && event->type() == QEvent::FocusIn) {
        const bool byClick = static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason;
        switch (m_entry.IDFocusIn(byClick)) {
        case LoginEntry::FocusAction::MoveToPassword:
            QMetaObject::invokeMethod(
                m_password, [box = m_password] { box->setFocus(Qt::OtherFocusReason); },
                Qt::QueuedConnection);
            break;
        case LoginEntry::FocusAction::SelectAll:
            QMetaObject::invokeMethod(m_studentID, &QLineEdit::selectAll, Qt::QueuedConnection);
            break;
        case LoginEntry::FocusAction::Keep:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}
