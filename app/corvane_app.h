#pragma once

#include <QPointer>
#include <memory>

#include "app/corvane_doc.h"
#include "app/doc_template.h"
#include "app/main_frame.h"

// The application: starts the program with its one document, frame and view, and ends it. One
// instance, on the window's thread.
class CCorvaneApp {
public:
    explicit CCorvaneApp(CSingleDocTemplate docTemplate);
    ~CCorvaneApp();

    // Builds the document, the frame with its bars and the view, shows the main window and starts
    // the first game. False ends the program.
    bool InitInstance();
    int ExitInstance();
    CMainFrame* MainFrame() const { return frame; }

private:
    CSingleDocTemplate docTemplate;
    std::unique_ptr<CCorvaneDoc> document;
    QPointer<CMainFrame> frame;
};
