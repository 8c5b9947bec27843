#include "common/QtDialogs.h"

#include "common/Services.h"
#include "students/DBAsk.h"
#include "students/DBLocate.h"

#include <QApplication>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>

namespace {

struct ButtonChoice
{
    QMessageBox::StandardButton button;
    int code;
};

QList<ButtonChoice> ButtonsFor(int buttons)
{
    using B = QMessageBox;
    switch (buttons & 0xF) {
    case MsgBox::OkCancel:
        return {{B::Ok, MsgBox::Ok}, {B::Cancel, MsgBox::Cancel}};
    case MsgBox::AbortRetryIgnore:
        return {{B::Abort, MsgBox::Abort}, {B::Retry, MsgBox::Retry}, {B::Ignore, MsgBox::Ignore}};
    case MsgBox::YesNoCancel:
        return {{B::Yes, MsgBox::Yes}, {B::No, MsgBox::No}, {B::Cancel, MsgBox::Cancel}};
    case MsgBox::YesNo:
        return {{B::Yes, MsgBox::Yes}, {B::No, MsgBox::No}};
    case MsgBox::RetryCancel:
        return {{B::Retry, MsgBox::Retry}, {B::Cancel, MsgBox::Cancel}};
    default:
        return {{B::Ok, MsgBox::Ok}};
    }
}

int DefaultIndex(int buttons, qsizetype count)
{
    if ((buttons & MsgBox::DefaultButton2) && count >= 2)
        return 1;
    if ((buttons & MsgBox::DefaultButton3) && count >= 3)
        return 2;
    return 0;
}

} // namespace

QtDialogs::QtDialogs() = default;
QtDialogs::~QtDialogs() = default;

void QtDialogs::ResetMousePointer()
{
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

int QtDialogs::MessageBox(PromptKind, const QString& title, const QString& text, int buttons)
{
    QMessageBox box;
    box.setWindowTitle(title);
    // Texts carry CR LF line breaks; the box wants plain newlines.
    box.setText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    box.setTextFormat(Qt::PlainText);
    const QList<ButtonChoice> choices = ButtonsFor(buttons);
    QMessageBox::StandardButtons set;
    for (const ButtonChoice& choice : choices)
        set |= choice.button;
    box.setStandardButtons(set);
    box.setDefaultButton(choices.at(DefaultIndex(buttons, choices.size())).button);
    const auto pressed = static_cast<QMessageBox::StandardButton>(box.exec());
    for (const ButtonChoice& choice : choices) {
        if (choice.button == pressed)
            return choice.code;
    }
    return choices.size() == 1 ? choices.front().code : MsgBox::Cancel;
}

bool QtDialogs::Locate(QString& location, const QString& fileName, const QString& description,
                       int helpContext)
{
    DBLocate dialog(location, fileName, description, helpContext);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    location = dialog.Location();
    return true;
}

bool QtDialogs::Ask(const QString& title, const QString& prompt, int maxLength, bool passwordMode,
                    const QString& initial, QString& answer)
{
    DBAsk dialog(title, prompt, maxLength, passwordMode, initial);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    answer = dialog.Answer();
    return true;
}

void QtDialogs::ProgressOpen(const QString& caption)
{
    m_progress = std::make_unique<QProgressDialog>();
    m_progress->setWindowTitle(caption.isEmpty() ? QStringLiteral("Progress") : caption);
    m_progress->setCancelButton(nullptr);
    m_progress->setRange(0, 100);
    m_progress->setMinimumDuration(0);
    m_progress->show();
    QApplication::processEvents();
}

void QtDialogs::ProgressStep(const QString& text, int percent)
{
    if (!m_progress)
        ProgressOpen(QString());
    m_progress->setLabelText(text);
    m_progress->setValue(std::max(m_progress->value(), std::clamp(percent, 0, 100)));
    QApplication::processEvents();
}

void QtDialogs::ProgressClose(const QString& text, qint64 holdMs)
{
    if (!m_progress)
        return;
    m_progress->setLabelText(text);
    QApplication::processEvents();
    appClock().Sleep(holdMs);
    m_progress.reset();
}
