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
