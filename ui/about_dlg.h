#pragma once

#include <QDialog>
#include <QImage>

// The About box: the application icon, the version line and an OK button. Modal, on the
// window's thread.
class CAboutDlg : public QDialog {
public:
    CAboutDlg(const QImage& icon, QWidget* parent = nullptr);
};
