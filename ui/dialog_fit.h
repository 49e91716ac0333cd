#pragma once

#include <QDialog>

// Dialog forms give each control a width in dialog units, which the font actually in use may
// not fill with the control's text (a wider fallback font for the kana and symbols). Widens
// every label, button and radio button of the dialog to its text, moving the controls to its
// right along and widening a group box around it, and grows the dialog to keep its margin.
void FitControlsToTexts(QDialog& dialog);

// The width a label, button or radio button needs to show its whole text; 0 for other widgets
// and for labels that show a picture.
int WidthForText(const QWidget& control);
