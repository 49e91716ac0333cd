#include <QGuiApplication>
#include <iostream>
#include <string>

#include "tools/sprites/fonts.h"
#include "tools/sprites/sprite_set.h"

// hadrik-sprites OUTPUT_DIR: draws the program's pictures into OUTPUT_DIR.
// hadrik-sprites --icons ICON_DIR: draws the desktop icon at each theme size into ICON_DIR.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const bool icons = argc == 3 && std::string(argv[1]) == "--icons";
    if (argc != 2 && !icons) {
        std::cerr << "usage: hadrik-sprites OUTPUT_DIR\n"
                     "       hadrik-sprites --icons ICON_DIR\n";
        return 2;
    }
    QString error;
    const QString directory = QString::fromLocal8Bit(argv[argc - 1]);
    if (!LoadSpriteFonts(&error) ||
        !(icons ? WriteIcons(directory, &error) : WriteSprites(directory, &error))) {
        std::cerr << "hadrik-sprites: " << error.toStdString() << "\n";
        return 1;
    }
    return 0;
}
