// Linked into every test program of the windows: one QApplication on Qt's offscreen platform
// (unless the test's environment names another), reading the program's pictures from
// resources/images.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryFile>
#include <memory>

#include "ui/image_files.h"

// Qt's raster engine converts and draws large pictures on threads of its own pool, synchronised
// inside the uninstrumented Qt libraries where ThreadSanitizer cannot see it. The sanitizer is told
// to ignore what those libraries do; every access of the program's own code is still checked.
extern "C" const char* __tsan_default_options() { return "ignore_noninstrumented_modules=1"; }

namespace {

class QtEnvironment : public testing::Environment {
public:
    void SetUp() override
    {
        const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
        if (platform.isEmpty() || platform == "offscreen") UseLargeOffscreenScreen();
        application = std::make_unique<QApplication>(argc, argv);
        SetImageDirectory(QStringLiteral(HADRIK_IMAGES_DIR));
    }
    void TearDown() override { application.reset(); }

private:
    // The windows are laid out for a desktop screen; the offscreen platform's own is 800 x 800.
    // One 1600 x 1200 screen, or the size HADRIK_TEST_SCREEN gives (1366x768), with the
    // platform's other defaults.
    void UseLargeOffscreenScreen()
    {
        int width = 1600, height = 1200;
        const QList<QByteArray> size = qgetenv("HADRIK_TEST_SCREEN").split('x');
        if (size.size() == 2 && size[0].toInt() > 0 && size[1].toInt() > 0) {
            width = size[0].toInt();
            height = size[1].toInt();
        }
        screenConfig = std::make_unique<QTemporaryFile>();
        if (!screenConfig->open()) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
            return;
        }
        screenConfig->write(QStringLiteral(R"({"synchronousWindowSystemEvents": false,
            "windowFrameMargins": true,
            "screens": [{"name": "desktop", "x": 0, "y": 0, "width": %1, "height": %2,
                         "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                                .arg(width)
                                .arg(height)
                                .toUtf8());
        screenConfig->flush();
        qputenv("QT_QPA_PLATFORM",
                "offscreen:configfile=" + screenConfig->fileName().toLocal8Bit());
    }

    std::unique_ptr<QTemporaryFile> screenConfig;
    int argc = 1;
    char name[12] = "hadrik-test";
    char* argv[2] = {name, nullptr};
    std::unique_ptr<QApplication> application;
};

[[maybe_unused]] testing::Environment* const environment =
    testing::AddGlobalTestEnvironment(new QtEnvironment);

}  // namespace
