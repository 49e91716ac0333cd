#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

// The program reads its pictures by bare file name: first from the current directory (so a user
// may drop in pictures of their own), then from the folder of the executable (the build folder),
// then from the installed data folder, found relative to the executable so that a moved install
// still finds it. Tests point the lookup at one folder of their own instead.
void SetImageDirectory(const QString& directory);

// The folders searched, in order.
QStringList ImageSearchPath();

// The picture in 32-bit premultiplied ARGB, ready for drawing; a null image when the file is
// found nowhere or cannot be decoded (its layer is then simply not drawn).
QImage LoadImageFile(const QString& fileName);
