#include "workspace/DBResetOptions.h"

#include "common/HelpContexts.h"
#include "common/TextFit.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

DBResetOptions::DBResetOptions(const ResetChoices& choices, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Reset Options"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* frame = new QGroupBox(this);
    auto* boxes = new QVBoxLayout(frame);
    const char* captions[] = {"Mark As Not Done", "Remove Answers", "Restore Lab Files"};
    const bool states[] = {choices.markNotDone, choices.removeAnswers, choices.restoreLabFiles};
    for (int index = 0; index < 3; ++index) {
        m_boxes[index] = new QCheckBox(QString::fromLatin1(captions[index]), frame);
        m_boxes[index]->setChecked(states[index]);
        boxes->addWidget(m_boxes[index]);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    TextFit::KeepTextsFitted(*this);
}

ResetChoices DBResetOptions::Choices() const
{
    return {m_boxes[0]->isChecked(), m_boxes[1]->isChecked(), m_boxes[2]->isChecked()};
}

int DBResetOptions::HelpContext() const
{
    return HelpContexts::ResetOptions;
}
