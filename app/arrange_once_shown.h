#pragma once

#include <QList>
#include <QWidget>
#include <functional>

// Runs `arrange` once, as soon as every one of the windows is shown on the screen (exposed). A
// window manager puts its frame around a window before it shows it, so from then on the frames'
// places and sizes are the ones the user sees and an arrangement made now equals a later one;
// before that a window's frame is its bare client. Windows already exposed count at once; the
// watch lives with the first window and never arranges once one of the others is destroyed.
// Window's thread only.
void ArrangeOnceShown(const QList<QWidget*>& windows, std::function<void()> arrange);
