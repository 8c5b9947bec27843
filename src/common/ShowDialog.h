#pragma once

#include <QWidget>
#include <optional>

// Shows form, modal or not, and gives back the DialogResult it leaves (2 when it was cancelled or
// could not set itself up). A DialogForm is loaded first. Placement is in twips; a missing width
// or height is the form's own, a missing left or top centres it on the screen. DialogResult,
// ModalDialogUp and the application bar's top-most state are restored before it returns, so
// dialogs nest.
int ShowDialog(QWidget& form, bool modal, std::optional<int> left = std::nullopt,
               std::optional<int> top = std::nullopt, std::optional<int> width = std::nullopt,
               std::optional<int> height = std::nullopt);
