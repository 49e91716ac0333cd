/*
 * Keeps the game record as text with CR LF line ends and shows it in a read-only field. Each added
 * line rebuilds the whole field from that text, with plain line feeds.
 */
#include "ui/panels/csa_log_dialog.h"

#include <QCloseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>

#include "ui/dialog_builder.h"

CCSALogDialog::CCSALogDialog(QWidget* parent) : CPanelDialog(parent)
{
    const auto controls = BuildDialog(*this, resources::CSA_LOG_DIALOG);
    edit = static_cast<QPlainTextEdit*>(controls.value(resources::IDC_CSA_LOG_EDIT));
    edit->setReadOnly(true);
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    edit->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

void CCSALogDialog::Clear()
{
    text.clear();
    edit->setPlainText(QString());
}

void CCSALogDialog::AppendLine(const QString& line)
{
    text += line + QStringLiteral("\r\n");
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    edit->setPlainText(shown);
    // setPlainText puts the cursor back at the start; moving it to the end keeps the newest line
    // in view.
    QTextCursor caret = edit->textCursor();
    caret.movePosition(QTextCursor::End);
    edit->setTextCursor(caret);
    edit->ensureCursorVisible();
}

// Ignoring the event keeps the panel open when its close box is pressed.
void CCSALogDialog::closeEvent(QCloseEvent* event) { event->ignore(); }
