#pragma once

class QMessageBox;

// A message box's icon is a picture a screen reader cannot read: this names it by the kind of
// message ("Warning", "Information", "Question", "Error").
void nameMessageBoxIcon(QMessageBox& box);
