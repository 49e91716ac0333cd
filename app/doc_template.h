#pragma once

#include <QImage>
#include <functional>

class QWidget;
class CGameController;

// What the application builds its single document window from: the view (the board window,
// which is the game controller too) and the frame's pictures.
struct CSingleDocTemplate {
    struct View {
        QWidget* widget;
        CGameController* controller;
    };
    std::function<View(QWidget* frame)> createView;
    QImage toolbarPicture;  // the seven 64 x 64 button pictures side by side
    QImage icon;
};
