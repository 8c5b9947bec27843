#pragma once

#include "common/Dialogs.h"
#include "common/HelpContextOwner.h"

#include <QDialog>
#include <array>

class QCheckBox;

// "Reset Options": what a reset does to the items checked in the Roadmap. OK hands the boxes'
// states back; Cancel leaves the choices as they were.
class DBResetOptions : public QDialog, public HelpContextOwner
{
    Q_OBJECT

public:
    explicit DBResetOptions(const ResetChoices& choices, QWidget* parent = nullptr);

    ResetChoices Choices() const;
    QCheckBox* Box(int index) const { return m_boxes.at(index); }
    int HelpContext() const override;

private:
    std::array<QCheckBox*, 3> m_boxes{};
};
