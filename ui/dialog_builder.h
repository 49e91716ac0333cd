#pragma once

#include <QDialog>
#include <QHash>

#include "resources/dialog_templates.h"

// Builds a dialog's controls from its form: each control positioned in dialog units converted
// with the dialog's font, its objectName the control number. Returns the controls by number
// (controls numbered -1, such as static labels, are left out).
QHash<int, QWidget*> BuildDialog(QDialog& dialog, const resources::DialogForm& form);
