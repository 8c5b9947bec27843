#pragma once

class QLineEdit;

// Masks a password box with "*" whatever the style would draw; the style stays with the box.
void UseStarMask(QLineEdit& box);
