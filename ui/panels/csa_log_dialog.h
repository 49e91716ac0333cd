#pragma once

#include <QString>

#include "ui/panels/panel_dialog.h"

class QPlainTextEdit;

// The record window: the game's CSA record in a read-only, scrolling text box, which is the only
// place the record is kept. A modeless tool window of the view, on the window's thread; the user
// cannot close or hide it (Enter, Escape and the close box do nothing).
class CCSALogDialog : public CPanelDialog {
public:
    explicit CCSALogDialog(QWidget* parent = nullptr);

    void Clear();
    // Appends the line and a CR LF, and scrolls so that the newest line is visible.
    void AppendLine(const QString& line);
    // The record with its CR LF line ends.
    QString Text() const { return text; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QPlainTextEdit* edit;
    // The text box shows lines without the CR it cannot display; this is the text with them.
    QString text;
};
