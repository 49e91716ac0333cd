#include "ui/image_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#ifndef HADRIK_DATA_FROM_BIN
#define HADRIK_DATA_FROM_BIN "../share/hadrik"
#endif

namespace {

QString& ImageDirectory()
{
    static QString directory;  // empty: the program's own search path
    return directory;
}

}  // namespace

void SetImageDirectory(const QString& directory) { ImageDirectory() = directory; }

QStringList ImageSearchPath()
{
    if (!ImageDirectory().isEmpty()) return {ImageDirectory()};
    QStringList path{QDir::currentPath()};
    if (QCoreApplication::instance()) {
        const QDir programDir(QCoreApplication::applicationDirPath());
        path << programDir.path()
             << QDir::cleanPath(programDir.filePath(QStringLiteral(HADRIK_DATA_FROM_BIN)));
    }
    return path;
}

QImage LoadImageFile(const QString& fileName)
{
    // The first folder that holds the file decides; a file there that cannot be decoded is not
    // replaced by another folder's picture.
    for (const QString& directory : ImageSearchPath()) {
        const QString path = QDir(directory).filePath(fileName);
        if (!QFileInfo(path).isFile()) continue;
        QImage image(path);
        if (image.isNull()) return image;
        return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
    return QImage();
}
