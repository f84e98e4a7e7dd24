// Pictures of a reviewed log, as the export writes them (offscreen): readings at the run's
// extremes drawn clear of the frame, time labels whole, a title, and the file in the format
// its name asks for or a failure that says why.
#include "LogReview.h"
#include "TempFolder.h"
#include "review/LogPlot.h"
#include "review/PictureFile.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

const QRgb kLine = qRgb(0, 0, 160);
const QRgb kBackground = qRgb(255, 255, 255);

// A run at `first` for a minute from 16:50:00, then at `second` for a minute, ten records a
// second.
std::shared_ptr<const uego::LogReviewData> twoFlatRuns(const char *first, const char *second,
                                                       const std::string &name = "run.txt")
{
    std::string text = "Brolin UEGO datalog\r\nTime,AFR/LAMBDA\r\n";
    for (int s = 0; s < 120; ++s) {
        char time[16];
        std::snprintf(time, sizeof time, "16:%02d:%02d", 50 + s / 60, s % 60);
        for (int k = 0; k < 10; ++k)
            text += std::string(time) + "," + (s < 60 ? first : second) + "\r\n";
    }
    return std::make_shared<const uego::LogReviewData>(uego::reviewLogText(text, name));
}

QImage exported(const std::shared_ptr<const uego::LogReviewData> &data, QSize size = {800, 400})
{
    const LogPlotView view = wholeRunView(data);
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    LogPlotPainter(view, pictureTitle(view)).paint(painter, size);
    return image;
}

// The rows of column `x` that the plotted line covers.
std::vector<int> lineRows(const QImage &image, int x)
{
    std::vector<int> rows;
    for (int y = 0; y < image.height(); ++y) {
        if (image.pixel(x, y) == kLine)
            rows.push_back(y);
    }
    return rows;
}

bool anyInk(const QImage &image, const QRect &area)
{
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixel(x, y) != kBackground)
                return true;
        }
    }
    return false;
}

QByteArray fileStart(const QString &path, int bytes)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(bytes) : QByteArray();
}

TEST(LogPictureTest, FlatRunsAtTheRunsExtremesAreDrawnClearOfTheFrame)
{
    // 12.0 then 16.0, and the mirror: the flat runs lie at the minimum and the maximum.
    const QImage up = exported(twoFlatRuns("12.0", "16.0"));
    const QImage down = exported(twoFlatRuns("16.0", "12.0"));
    const QRect frame = LogPlotPainter::panelRect(up.size(), 0, 1, true);
    const int firstMinute = frame.left() + frame.width() / 4;
    const int secondMinute = frame.left() + frame.width() * 3 / 4;

    const auto rowOf = [&](const QImage &image, int x) {
        const std::vector<int> rows = lineRows(image, x);
        EXPECT_FALSE(rows.empty()) << "no line in column " << x;
        return rows.empty() ? -1 : rows.front();
    };
    const int up12 = rowOf(up, firstMinute);
    const int up16 = rowOf(up, secondMinute);
    const int down16 = rowOf(down, firstMinute);
    const int down12 = rowOf(down, secondMinute);
    // Each flat run is a line of its own, well inside the frame, not on its edge.
    for (const int row : {up12, up16, down16, down12}) {
        EXPECT_GT(row, frame.top() + 4);
        EXPECT_LT(row, frame.bottom() - 4);
    }
    EXPECT_GT(up12, up16 + 100); // 12.0 below 16.0
    EXPECT_EQ(up12, down12);
    EXPECT_EQ(up16, down16);
    // So the two pictures differ where the flat runs are drawn.
    EXPECT_NE(up.copy(frame.adjusted(1, 1, -1, -1)), down.copy(frame.adjusted(1, 1, -1, -1)));
}

TEST(LogPictureTest, TimeLabelsStayWholeInsideThePicture)
{
    // The run ends on a mark (16:52:00) at the frame's right edge; at any width its label is
    // moved in or left out, never cut by the picture's edge.
    for (const int width : {800, 640, 501, 333, 1200}) {
        const QImage image = exported(twoFlatRuns("12.0", "16.0"), QSize(width, 400));
        const QRect frame = LogPlotPainter::panelRect(image.size(), 0, 1, true);
        const QRect labels(0, frame.bottom() + 6, width, image.height() - frame.bottom() - 6);
        EXPECT_TRUE(anyInk(image, labels)) << width;
        EXPECT_FALSE(anyInk(image, QRect(width - 2, labels.top(), 2, labels.height()))) << width;
        EXPECT_FALSE(anyInk(image, QRect(0, labels.top(), 1, labels.height()))) << width;
    }
}

TEST(LogPictureTest, AnExportedPictureHasATitleAboveThePlot)
{
    const auto data = twoFlatRuns("12.0", "16.0", "run1.txt");
    const LogPlotView view = wholeRunView(data);
    EXPECT_EQ(pictureTitle(view), QString::fromUtf8("run1.txt \u2014 petrol, margin 5.0 %"));

    const QImage titled = exported(data);
    const QRect frame = LogPlotPainter::panelRect(titled.size(), 0, 1, true);
    EXPECT_TRUE(anyInk(titled, QRect(0, 0, titled.width(), frame.top() - 1)));
    // The plot shown in the window has none: its frame starts higher.
    EXPECT_LT(LogPlotPainter::panelRect(titled.size(), 0, 1).top(), frame.top());

    // A long name is shortened within the picture.
    const QImage longName =
        exported(twoFlatRuns("12.0", "16.0", std::string(200, 'x') + ".txt"), QSize(400, 300));
    const QRect longFrame = LogPlotPainter::panelRect(longName.size(), 0, 1, true);
    EXPECT_TRUE(anyInk(longName, QRect(0, 0, 400, longFrame.top() - 1)));
    EXPECT_FALSE(anyInk(longName, QRect(400 - LogPlotPainter::kRightMargin, 0,
                                        LogPlotPainter::kRightMargin, longFrame.top() - 1)));
}

class PictureFileTest : public ::testing::Test
{
protected:
    QString inFolder(const char *name) const { return QString::fromStdString(m_folder / name); }

    const QImage m_picture = exported(twoFlatRuns("12.0", "16.0"));
    uego::test::TempFolder m_folder;
};

TEST_F(PictureFileTest, TheFileHoldsTheFormatItsNameAsksFor)
{
    const QString png = inFolder("run.png");
    ASSERT_TRUE(canWritePictures("png"));
    EXPECT_EQ(writePicture(m_picture, png, "png"), QString());
    EXPECT_EQ(fileStart(png, 8), QByteArray("\x89PNG\r\n\x1a\n", 8));
    EXPECT_EQ(QImage(png).size(), QSize(800, 400));

    const QString jpeg = inFolder("run.jpg");
    if (canWritePictures("jpeg")) {
        EXPECT_EQ(writePicture(m_picture, jpeg, "jpeg"), QString());
        EXPECT_EQ(fileStart(jpeg, 3), QByteArray("\xFF\xD8\xFF", 3));
        EXPECT_EQ(QImage(jpeg).size(), QSize(800, 400));
    } else {
        // A Qt built without libjpeg (the Windows build's): said so, and no file.
        EXPECT_FALSE(writePicture(m_picture, jpeg, "jpeg").isEmpty());
        EXPECT_FALSE(QFileInfo::exists(jpeg));
    }
}

TEST_F(PictureFileTest, AFailedWriteSaysWhyInTheSystemsWords)
{
    const QString folder = QString::fromStdString(m_folder.utf8());
    const QString missingFolder =
        writePicture(m_picture, folder + QStringLiteral("/gone/run.png"), "png");
#ifdef _WIN32
    // Windows' own words, which Wine words its own way.
    EXPECT_FALSE(missingFolder.isEmpty());
    EXPECT_NE(missingFolder, QStringLiteral("unknown error"));
#else
    EXPECT_EQ(missingFolder, QStringLiteral("no such file or directory"));
#endif
    EXPECT_FALSE(writePicture(m_picture, folder, "png").isEmpty()); // a folder
    EXPECT_TRUE(QFileInfo(folder).isDir());
}

} // namespace
