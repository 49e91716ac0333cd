#include <QGuiApplication>
#include <iostream>

#include "tools/sprites/fonts.h"
#include "tools/sprites/sprite_set.h"

// hadrik-sprites OUTPUT_DIR: draws the program's pictures into OUTPUT_DIR.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::cerr << "usage: hadrik-sprites OUTPUT_DIR\n";
        return 2;
    }
    QString error;
    if (!LoadSpriteFonts(&error) || !WriteSprites(QString::fromLocal8Bit(argv[1]), &error)) {
        std::cerr << "hadrik-sprites: " << error.toStdString() << "\n";
        return 1;
    }
    return 0;
}
