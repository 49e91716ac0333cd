/*
 * Puts the four radio buttons in a group whose ids are the assignment numbers, so the checked id
 * serves directly as the dialog's result.
 */
#include "ui/new_game_dialog.h"

#include <QButtonGroup>
#include <QPushButton>
#include <QRadioButton>

#include "ui/dialog_builder.h"

CNewGameDialog::CNewGameDialog(QWidget* parent) : QDialog(parent)
{
    const auto controls = BuildDialog(*this, resources::NEW_GAME_DIALOG);
    group = new QButtonGroup(this);
    for (int index = 0; index < 4; ++index) {
        // The form must number the four choices consecutively from the first.
        auto* choiceButton = controls.value(resources::IDC_NEW_GAME_FIRST_CHOICE + index);
        group->addButton(static_cast<QRadioButton*>(choiceButton), index);
    }
    group->button(choice)->setChecked(true);
    connect(static_cast<QPushButton*>(controls.value(resources::IDOK)), &QPushButton::clicked, this,
            &CNewGameDialog::accept);
    connect(static_cast<QPushButton*>(controls.value(resources::IDCANCEL)), &QPushButton::clicked,
            this, &CNewGameDialog::reject);
}

void CNewGameDialog::accept()
{
    choice = group->checkedId();  // -1 when none is chosen
    // Assignment 0 has the same value as QDialog::Rejected, so callers must compare the number
    // itself.
    done(choice);
}
