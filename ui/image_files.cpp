#include "ui/image_files.h"

#include <QDir>

namespace {

QString& ImageDirectory()
{
    static QString directory;  // empty: the current directory
    return directory;
}

}  // namespace

void SetImageDirectory(const QString& directory) { ImageDirectory() = directory; }

QImage LoadImageFile(const QString& fileName)
{
    const QString path = ImageDirectory().isEmpty() ? fileName : QDir(ImageDirectory()).filePath(fileName);
    QImage image(path);
    if (image.isNull()) return image;
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}
