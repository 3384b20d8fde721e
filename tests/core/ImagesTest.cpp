#include "QVT/images/Images.h"

#include "lib/platform/Paths.h"

namespace {

TEST(Images, EveryIconIsCompiledInAndDrawsSomething) {
    const QFileInfoList files = QDir(":/icons").entryInfoList();
    ASSERT_FALSE(files.isEmpty());
    for (const QFileInfo& file : files) {
        const QImage image = dmImages::icon(file.baseName()).pixmap(16).toImage();
        QImage blank = image;
        blank.fill(Qt::transparent);
        EXPECT_NE(image, blank) << file.baseName().toStdString();
    }
}

TEST(Images, ThePicturesLieBesideTheProgram) {
    EXPECT_EQ(QImage(platform::programFile("splash-screen.BMP")).size(), QSize(313, 196));
    for (const char* name : {"kvraRiraZez.bmp", "kvra.bmp", "ServicesLogo.gif", "QVTLogo.gif", "ledgrn.bmp"})
        EXPECT_FALSE(QImage(platform::programFile(name)).isNull()) << name;
}

} // namespace
