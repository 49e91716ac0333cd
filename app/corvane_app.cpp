#include "app/corvane_app.h"

#include <QGuiApplication>
#include <QScreen>

#include "app/game_controller.h"

CCorvaneApp::CCorvaneApp(CSingleDocTemplate windows) : docTemplate(std::move(windows)) {}

CCorvaneApp::~CCorvaneApp() { delete frame.data(); }

bool CCorvaneApp::InitInstance()
{
    // Qt's image library and controls need no start-up of their own.
    document = std::make_unique<CCorvaneDoc>();
    if (!document->OnNewDocument()) return false;
    frame = new CMainFrame(docTemplate);
    if (!frame->View()) return false;

    // Top-left of the screen, so that the tool windows placed around it fit a 1600 x 1200 screen.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        frame->move(screen->availableGeometry().topLeft());
    frame->adjustSize();
    frame->show();
    frame->View()->OnCreate();
    // The tool windows shown by OnCreate took the activation; the keyboard belongs to the board.
    frame->activateWindow();
    frame->raise();
    frame->UpdateCommandStates();
    return true;
}

int CCorvaneApp::ExitInstance() { return 0; }
