#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "ui/image_files.h"

// The program's own lookup of its pictures: the current directory first, then beside the
// executable (the test programs sit in the build's bin folder with the copied pictures), then the
// installed data folder relative to the executable.

namespace {

class ImageLookup : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(start.isValid());
        saved = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(start.path()));
        SetImageDirectory(QString());
    }
    void TearDown() override
    {
        QDir::setCurrent(saved);
        SetImageDirectory(QStringLiteral(HADRIK_IMAGES_DIR));
    }
    void WriteInStart(const QString& name, const QByteArray& bytes)
    {
        QFile file(QDir(start.path()).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QTemporaryDir start;
    QString saved;
};

TEST_F(ImageLookup, SearchesTheCurrentFolderThenBesideTheProgramThenTheDataFolder)
{
    const QString programDir = QCoreApplication::applicationDirPath();
    const QStringList expected{QDir::currentPath(), QDir(programDir).path(),
                               QDir::cleanPath(programDir + QStringLiteral("/../share/hadrik"))};
    EXPECT_EQ(ImageSearchPath(), expected);
}

TEST_F(ImageLookup, APictureInTheCurrentFolderComesFirst)
{
    // Without a picture of its own here, the one beside the program.
    EXPECT_EQ(LoadImageFile(QStringLiteral("board.png")).size(), QSize(880, 520));
    QImage own(3, 2, QImage::Format_ARGB32);
    own.fill(Qt::red);
    ASSERT_TRUE(own.save(QDir(start.path()).filePath(QStringLiteral("board.png"))));
    const QImage found = LoadImageFile(QStringLiteral("board.png"));
    EXPECT_EQ(found.size(), QSize(3, 2));
    EXPECT_EQ(found.format(), QImage::Format_ARGB32_Premultiplied);
}

TEST_F(ImageLookup, AnUnreadableOrMissingPictureStaysUndrawn)
{
    WriteInStart(QStringLiteral("piece.png"), "not a picture");
    EXPECT_TRUE(LoadImageFile(QStringLiteral("piece.png")).isNull())
        << "a broken picture of one's own is not replaced";
    EXPECT_TRUE(LoadImageFile(QStringLiteral("no-such-picture.png")).isNull());
}

TEST_F(ImageLookup, AnExplicitFolderIsTheOnlyOneSearched)
{
    SetImageDirectory(start.path());
    EXPECT_EQ(ImageSearchPath(), QStringList{start.path()});
    EXPECT_TRUE(LoadImageFile(QStringLiteral("board.png")).isNull());
}

}  // namespace
