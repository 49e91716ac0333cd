#pragma once

#include <QDialog>

// A panel the window keeps for the whole session: it stays open, so Enter, Escape and the close
// box do nothing; the window shows and hides it.
class CPanelDialog : public QDialog {
public:
    using QDialog::QDialog;

    void accept() override {}
    void reject() override {}
};
