#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "app/corvane_app.h"
#include "ui/corvane_view.h"
#include "ui/image_files.h"

// The program: the application's single document window with the board view as its client.
int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    // Lets the desktop match the window to the installed menu entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.hadrik.Hadrik"));
    // The toolkit's own texts (Yes and No of the exit question, the text box's menu) in Japanese,
    // like the rest of the program.
    QTranslator toolkitTexts;
    if (toolkitTexts.load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"),
                          QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&toolkitTexts);
    CSingleDocTemplate docTemplate;
    docTemplate.createView = [](QWidget* frame) {
        auto* view = new CCorvaneView(frame);
        return CSingleDocTemplate::View{view, view};
    };
    docTemplate.toolbarPicture = LoadImageFile(QStringLiteral("toolbar.png"));
    docTemplate.icon = LoadImageFile(QStringLiteral("hadrik.png"));
    CCorvaneApp theApp(std::move(docTemplate));
    if (!theApp.InitInstance()) return 1;
    const int result = application.exec();
    return theApp.ExitInstance() == 0 ? result : 1;
}
