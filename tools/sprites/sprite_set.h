#pragma once

#include <QImage>
#include <QString>
#include <vector>

// Every picture the program reads, by file name, each drawn by its own function.
struct Sprite {
    const char* fileName;
    QImage (*draw)();
};

const std::vector<Sprite>& AllSprites();

// Draws every picture and writes it as PNG into `directory`, creating it if need be. On failure
// returns false with a message.
bool WriteSprites(const QString& directory, QString* error);

// The sizes of the icon in the desktop's hicolor theme, smallest first.
const std::vector<int>& IconSizes();

// Draws the icon at each size into `directory`/NxN/apps/hadrik.png (the layout of an icon theme).
// On failure returns false with a message.
bool WriteIcons(const QString& directory, QString* error);
