#pragma once

#include <QDialog>

class QWidget;

// Dialog forms give each control a width in dialog units, which the font actually in use may
// not fill with the control's text (a wider fallback font for the kana and symbols). Widens
// every label, button and radio button of the dialog to its text, moving the controls to its
// right along and widening a group box around it, and grows the dialog to keep its margin.
void FitControlsToTexts(QDialog& dialog);

// The width a label, button or radio button needs to show its whole text; 0 for other widgets
// and for labels that show a picture.
int WidthForText(const QWidget& control);

// The width a window needs for its whole caption to show beside the title bar's icon and
// buttons: the caption in a bold face of the window's font (title bars use one of about that
// size), with room for the icon, three buttons and the bar's margins. 0 for a blank caption.
int WidthForCaption(const QWidget& window);

// Widens a window that is narrower than its caption needs, spreading its controls over the new
// width in proportion (a text box that fills the window keeps filling it).
void FitWidthToCaption(QWidget& window);
