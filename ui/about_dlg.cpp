/*
 * Fills the About box from its form, scales the icon into its label with the proportions kept, and
 * lets OK close the box; a null icon leaves the label as the form made it.
 */
#include "ui/about_dlg.h"

#include <QLabel>
#include <QPixmap>
#include <QPushButton>

#include "ui/dialog_builder.h"

CAboutDlg::CAboutDlg(const QImage& icon, QWidget* parent) : QDialog(parent)
{
    const auto controls = BuildDialog(*this, resources::ABOUT_DIALOG);
    auto* iconLabel = static_cast<QLabel*>(controls.value(resources::IDC_ABOUT_ICON));
    if (!icon.isNull())
        iconLabel->setPixmap(QPixmap::fromImage(
            icon.scaled(iconLabel->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    connect(static_cast<QPushButton*>(controls.value(resources::IDOK)), &QPushButton::clicked, this,
            &QDialog::accept);
}
