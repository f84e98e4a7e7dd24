// A picture written where Linux refuses it: the cause in the system's words, and nothing
// half written left behind.
#include "LinuxFileFaults.h"
#include "review/PictureFile.h"

#include <QFileInfo>
#include <QImage>
#include <gtest/gtest.h>
#include <random>

namespace {

QImage aPicture()
{
    QImage picture(320, 160, QImage::Format_RGB32);
    picture.fill(Qt::white);
    return picture;
}

TEST(PictureFileFaultTest, EachRefusalIsNamed)
{
    const QImage picture = aPicture();
    EXPECT_EQ(writePicture(picture, QStringLiteral("/proc/run.png"), "png"),
              QStringLiteral("no such file or directory"));
    // A full disk; the device stays as it was.
    EXPECT_EQ(writePicture(picture, QStringLiteral("/dev/full"), "png"),
              QStringLiteral("no space left on device"));
    EXPECT_TRUE(QFileInfo(QStringLiteral("/dev/full")).exists());
}

TEST(PictureFileFaultTest, AReadOnlyOrFullFileSystem)
{
    uego::test::runInPrivateMounts([] {
        const QImage picture = aPicture();
        uego::test::TmpfsMount mount("64k");
        ASSERT_TRUE(mount.ok()) << mount.why();
        // Too small for the picture (noise, which PNG cannot pack into 64 KiB): the
        // half-written file goes again.
        QImage noise(400, 400, QImage::Format_RGB32);
        std::mt19937 random(27);
        for (int y = 0; y < noise.height(); ++y) {
            auto *line = reinterpret_cast<quint32 *>(noise.scanLine(y));
            for (int x = 0; x < noise.width(); ++x)
                line[x] = 0xFF000000u | (static_cast<quint32>(random()) & 0xFFFFFFu);
        }
        const QString full = QString::fromStdString(mount / "big.png");
        EXPECT_EQ(writePicture(noise, full, "png"), QStringLiteral("no space left on device"));
        EXPECT_FALSE(QFileInfo::exists(full));

        ASSERT_TRUE(mount.remountReadOnly());
        const QString readOnly = QString::fromStdString(mount / "run.png");
        EXPECT_EQ(writePicture(picture, readOnly, "png"), QStringLiteral("read-only file system"));
        EXPECT_FALSE(QFileInfo::exists(readOnly));
    });
}

} // namespace
