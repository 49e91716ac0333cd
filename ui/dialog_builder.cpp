/*
 * Turns a form table into child widgets: each entry is created by its kind, placed and entered
 * under its number, then two fitting passes widen what the texts and the caption need. The dialog
 * owns the widgets as their parent; the returned hash only points to them.
 */
#include "ui/dialog_builder.h"

#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "ui/dialog_fit.h"
#include "ui/dialog_units.h"

namespace {

QWidget* MakeControl(QDialog& dialog, const resources::ControlForm& c)
{
    using resources::ControlKind;
    const QString text = QString::fromUtf8(c.text);
    switch (c.kind) {
    case ControlKind::PUSH_BUTTON: return new QPushButton(text, &dialog);
    case ControlKind::DEFAULT_BUTTON: {
        auto* button = new QPushButton(text, &dialog);
        button->setDefault(true);
        return button;
    }
    case ControlKind::RADIO_BUTTON: return new QRadioButton(text, &dialog);
    case ControlKind::GROUP_BOX: return new QGroupBox(text, &dialog);
    case ControlKind::LABEL:
    case ControlKind::ICON: return new QLabel(text, &dialog);
    case ControlKind::EDIT: return new QPlainTextEdit(&dialog);
    }
    return nullptr;
}

}  // namespace

QHash<int, QWidget*> BuildDialog(QDialog& dialog, const resources::DialogForm& form)
{
    dialog.setWindowTitle(QString::fromUtf8(form.caption));
    const QFont font = dialog.font();
    dialog.setFixedSize(DialogUnitsToPixels(form.width, form.height, font));
    QHash<int, QWidget*> controls;
    for (int i = 0; i < form.controlCount; ++i) {
        const resources::ControlForm& c = form.controls[i];
        QWidget* w = MakeControl(dialog, c);
        w->setGeometry(QRect(DialogUnitsToPixels(QPoint(c.x, c.y), font),
                             DialogUnitsToPixels(c.width, c.height, font)));
        // Has to come before the fitting below, which passes over hidden controls.
        w->setVisible(c.visible);
        if (c.kind == resources::ControlKind::GROUP_BOX) w->lower();  // behind the buttons it holds
        // Number 0 is kept; a repeated number would leave only the later control in the hash.
        if (c.id >= 0) {
            w->setObjectName(QString::number(c.id));
            controls.insert(c.id, w);
        }
    }
    // Texts first: this may widen the dialog, and the caption pass scales the controls in
    // proportion to the width it finds.
    FitControlsToTexts(dialog);
    FitWidthToCaption(dialog);
    return controls;
}
