#pragma once

#include <QImage>
#include <QString>

// The program reads its pictures by bare file name, so from the current directory (the run
// command starts it in the folder that holds them). Tests point the lookup at another folder.
void SetImageDirectory(const QString& directory);

// The picture in 32-bit premultiplied ARGB, ready for drawing; a null image when the file is
// missing or cannot be decoded (its layer is then simply not drawn).
QImage LoadImageFile(const QString& fileName);
