// The controls on their own: lamp circles, self-sizing labels and static texts, the
// disabled label look, the graph's drawing surface, the vertical slider and the save dialog.
#include "controls/Controls.h"

#include "TempFolder.h"
#include "controls/Artwork.h"
#include "controls/GraphSurface.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <optional>

namespace {

QFont Arial(int pixelSize, bool bold = false)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

// A window to put one control on, with the main window's background: the palette's button
// colour.
class Host : public QWidget
{
public:
    Host()
    {
        QPalette background = palette();
        background.setColor(QPalette::Window, background.color(QPalette::Button));
        setPalette(background);
        resize(640, 480);
    }

    // What the host shows in `area` (host coordinates), the controls on it included.
    QImage Pixels(const QRect &area)
    {
        return grab(area).toImage().convertToFormat(QImage::Format_RGB32);
    }
    QColor Background() const { return palette().color(QPalette::Window); }
};

// Colours as the screen holds them, 8 bits a component.
bool Same(const QColor &a, const QColor &b)
{
    return a.rgb() == b.rgb();
}

// The smallest rectangle holding every pixel of `image` that satisfies `match`.
template <class Match> QRect BoundsOf(const QImage &image, Match match)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (match(image.pixelColor(x, y)))
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

// --- Lamps ---

struct LampCase
{
    int width;
    QColor brush; // invalid: off, the background colour
};

class LampCircle : public ::testing::TestWithParam<LampCase>
{
};

TEST_P(LampCircle, IsAHeightWideCircleCentredAcrossTheBoxWithABlackOutline)
{
    Host host;
    auto *lamp = new LampShape(&host);
    lamp->setGeometry(20, 30, GetParam().width, 17);
    const QColor brush =
        GetParam().brush.isValid() ? GetParam().brush : host.palette().color(QPalette::Button);
    lamp->SetBrushColour(brush);

    const QImage pixels = host.Pixels(lamp->geometry());
    const QColor black(Qt::black);
    const QColor background = host.Background();
    const int left = (GetParam().width - 17) / 2; // first column of the circle
    const int centre = left + 8;

    // The widest row and the tallest column are exactly 17 pixels, outline at both ends.
    EXPECT_EQ(pixels.pixelColor(left, 8), black);
    EXPECT_EQ(pixels.pixelColor(left + 16, 8), black);
    EXPECT_EQ(pixels.pixelColor(left - 1, 8), background);
    EXPECT_EQ(pixels.pixelColor(left + 17, 8), background);
    EXPECT_EQ(pixels.pixelColor(centre, 0), black);
    EXPECT_EQ(pixels.pixelColor(centre, 16), black);
    // Filled inside, empty outside the circle (the corners of its square).
    EXPECT_EQ(pixels.pixelColor(centre, 8), brush);
    EXPECT_EQ(pixels.pixelColor(left + 1, 8), brush);
    EXPECT_EQ(pixels.pixelColor(centre, 1), brush);
    for (const QPoint corner :
         {QPoint(left, 0), QPoint(left + 16, 0), QPoint(left, 16), QPoint(left + 16, 16)})
        EXPECT_EQ(pixels.pixelColor(corner), background) << corner.x() << "," << corner.y();
    // The circle is symmetric about its centre column.
    for (int y = 0; y < 17; ++y) {
        for (int dx = 1; dx <= 8; ++dx)
            EXPECT_EQ(pixels.pixelColor(centre - dx, y), pixels.pixelColor(centre + dx, y))
                << "row " << y << ", " << dx << " from the centre";
    }
}

INSTANTIATE_TEST_SUITE_P(OffGreenRed, LampCircle,
                         ::testing::Values(LampCase{38, QColor()}, LampCase{37, QColor(0, 128, 0)},
                                           LampCase{37, QColor(255, 0, 0)}));

// --- Labels ---

struct SizingCase
{
    const char *name;
    bool rightJustified;
    QString text;
};

class LabelSizing : public ::testing::TestWithParam<SizingCase>
{
};

TEST_P(LabelSizing, SizesToItsTextKeepingTheJustifiedEdge)
{
    Host host;
    TextLabel label(&host);
    label.setFont(Arial(72));
    label.SetRightJustified(GetParam().rightJustified);
    label.setGeometry(374, 270, 20, 81); // the readout's place, right edge at x 394
    label.SetLayoutText(QStringLiteral("placeholder"));
    label.setText(GetParam().text);

    const QFontMetrics metrics(label.font());
    const QString measured = GetParam().text.isEmpty() ? QStringLiteral(" ") : GetParam().text;
    EXPECT_EQ(label.width(), metrics.horizontalAdvance(measured));
    EXPECT_EQ(label.height(), metrics.height());
    EXPECT_EQ(label.y(), 270);
    if (GetParam().rightJustified)
        EXPECT_EQ(label.geometry().right() + 1, 394);
    else
        EXPECT_EQ(label.x(), 374);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, LabelSizing,
    ::testing::Values(SizingCase{"RightGrowsLeft", true, QStringLiteral("14.7")},
                      SizingCase{"RightShrinks", true, QStringLiteral("1")},
                      SizingCase{"LeftGrowsRight", false, QStringLiteral("Methanol/Alcohol")},
                      SizingCase{"EmptyMeasuresAsABlank", false, QString()}),
    [](const auto &tested) { return std::string(tested.param.name); });

// A text set through the property (as a style sheet, a designer form or a generic caller would)
// sizes the control like setText.
TEST(Label, TextPropertySizesLikeSetText)
{
    Host host;
    TextLabel label(&host);
    label.setFont(Arial(72));
    label.SetRightJustified(true);
    label.setGeometry(374, 270, 20, 81);
    ASSERT_TRUE(label.setProperty("text", QStringLiteral("14.7")));
    EXPECT_EQ(label.text(), QStringLiteral("14.7"));
    EXPECT_EQ(label.width(), QFontMetrics(label.font()).horizontalAdvance(QStringLiteral("14.7")));
    EXPECT_EQ(label.geometry().right() + 1, 394);

    auto *volts = new StaticText(&host);
    volts->setFont(Arial(17));
    volts->setGeometry(121, 311, 4, 4);
    ASSERT_TRUE(volts->setProperty("text", QStringLiteral("12.5 V")));
    EXPECT_EQ(volts->geometry(), QRect(QPoint(121, 311), volts->SizeFor(QStringLiteral("12.5 V"))));
}

TEST(Label, KeepsItsLayoutSizeUntilItsTextChanges)
{
    Host host;
    TextLabel label(&host);
    label.SetLayoutText(QStringLiteral("10"));
    label.setGeometry(82, 37, 16, 18);
    label.setText(QStringLiteral("10"));
    EXPECT_EQ(label.geometry(), QRect(82, 37, 16, 18));
}

TEST(Label, DisabledDrawsHighlightOffsetByOnePixelBeneathTheShadowColour)
{
    Host host;
    auto *label = new TextLabel(&host);
    label->setFont(Arial(72));
    label->move(10, 10);
    label->setText(QStringLiteral("8"));
    const QColor highlight = host.palette().color(QPalette::Active, QPalette::Light);
    const QColor shadow = host.palette().color(QPalette::Active, QPalette::Dark);
    ASSERT_NE(highlight, shadow);

    // Enabled: window text, no highlight.
    QImage pixels = host.Pixels(label->geometry());
    EXPECT_TRUE(BoundsOf(pixels, [](QColor c) { return c == QColor(Qt::black); }).isValid());
    EXPECT_FALSE(BoundsOf(pixels, [&](QColor c) { return Same(c, highlight); }).isValid());

    label->setEnabled(false);
    pixels = host.Pixels(label->geometry());
    const QRect shadowed = BoundsOf(pixels, [&](QColor c) { return Same(c, shadow); });
    const QRect highlighted = BoundsOf(pixels, [&](QColor c) { return Same(c, highlight); });
    ASSERT_TRUE(shadowed.isValid());
    ASSERT_TRUE(highlighted.isValid());
    // The highlight shows only where the shadow copy, one pixel up and left, leaves it.
    EXPECT_EQ(highlighted.right(), shadowed.right() + 1);
    EXPECT_EQ(highlighted.bottom(), shadowed.bottom() + 1);
    // Nothing is darker than the shadow colour: the text is greyed, not black.
    EXPECT_FALSE(BoundsOf(pixels, [&](QColor c) { return c.value() < shadow.value(); }).isValid());
}

// --- Static texts ---

TEST(StaticText, SunkenEmptyBoxGrowsToTheRightWithItsText)
{
    Host host;
    auto *volts = new StaticText(&host);
    volts->setFont(Arial(17));
    volts->SetSunkenBorder(true);
    volts->setGeometry(121, 311, 4, 4);

    volts->setText(QStringLiteral("12.5 V"));
    const QFontMetrics metrics(volts->font());
    EXPECT_EQ(volts->geometry(),
              QRect(121, 311, metrics.horizontalAdvance(QStringLiteral("12.5 V")) + 4,
                    metrics.height() + 4));

    volts->setText(QString());
    EXPECT_EQ(volts->geometry(), QRect(121, 311, 4, 4));

    volts->setText(QStringLiteral("n/a "));
    const QImage pixels = host.Pixels(volts->geometry());
    EXPECT_NE(pixels.pixelColor(0, 0), host.Background()) << "no border";
    EXPECT_NE(pixels.pixelColor(volts->width() - 1, volts->height() - 1), host.Background())
        << "no border";
}

TEST(StaticText, DisabledShowsThePalettesDisabledText)
{
    Host host;
    auto *text = new StaticText(&host);
    text->setFont(Arial(17, true));
    text->move(10, 10);
    text->setText(QStringLiteral("12.5 V"));
    text->setEnabled(false);
    const QColor disabled = host.palette().color(QPalette::Disabled, QPalette::WindowText);
    const QImage pixels = host.Pixels(text->geometry());
    EXPECT_TRUE(BoundsOf(pixels, [&](QColor c) { return Same(c, disabled); }).isValid());
    EXPECT_FALSE(
        BoundsOf(pixels, [&](QColor c) { return c.value() < disabled.value(); }).isValid());
}

// --- Graph surface ---

class GraphSurfaceDrawing : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame = new Bevel(Bevel::Shape::Frame, Bevel::Style::Lowered, &host);
        frame->setGeometry(104, 46, 400, 200);
        box = new GraphSurface(&host);
        box->setGeometry(104, 46, 400, 200);
        box->SetFrameBeneath(frame);
        box->SetPaintHandler([this] { ++paints; });
        host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
        QCoreApplication::processEvents();
        paints = 0;
    }

    QColor At(int x, int y) const { return box->Surface().pixelColor(x, y); }
    QColor Background() const { return host.Background(); }

    Host host;
    Bevel *frame = nullptr;
    GraphSurface *box = nullptr;
    int paints = 0;
};

TEST_F(GraphSurfaceDrawing, LineDrawsInThePenColourAndIsClippedToTheBox)
{
    box->SetPenColour(uego::kBlue);
    box->Line(10, 20, 50, 20);
    EXPECT_EQ(At(30, 20), QColor(0, 0, 255));
    EXPECT_EQ(At(30, 21), Background());

    box->SetPenColour(uego::kBlack);
    box->Line(380, 100, 420, 100); // runs off the right edge
    EXPECT_EQ(At(399, 100), QColor(Qt::black));

    const QImage before = box->Surface();
    box->Line(400, 10, 403, 15); // wholly outside (columns 0 to 399)
    box->Line(-10, -10, -1, -3);
    EXPECT_EQ(box->Surface(), before);
    EXPECT_EQ(paints, 0) << "drawing must not run the paint handler";
}

TEST_F(GraphSurfaceDrawing, DottedPenLeavesGapsSolidPenDoesNot)
{
    box->SetPenStyle(uego::PenStyle::Dotted);
    box->Line(0, 50, 400, 50);
    box->SetPenStyle(uego::PenStyle::Solid);
    box->Line(0, 60, 400, 60);
    int dottedInk = 0;
    int solidInk = 0;
    for (int x = 10; x < 390; ++x) {
        dottedInk += At(x, 50) == QColor(Qt::black);
        solidInk += At(x, 60) == QColor(Qt::black);
    }
    EXPECT_GT(dottedInk, 50);
    EXPECT_LT(dottedInk, 380 - 50);
    EXPECT_EQ(solidInk, 380);
}

TEST_F(GraphSurfaceDrawing, RepaintClearsRedrawsTheFrameAndRunsThePaintHandlerBeforeReturning)
{
    box->Line(10, 100, 300, 100);
    bool sawClearedSurface = false;
    box->SetPaintHandler([this, &sawClearedSurface] {
        ++paints;
        sawClearedSurface = At(100, 100) == Background();
    });
    box->Repaint();
    EXPECT_EQ(paints, 1);
    EXPECT_TRUE(sawClearedSurface);
    EXPECT_EQ(At(100, 100), Background());
    // The etched frame of the bevel beneath: shadow line outside, highlight line inside.
    const QColor shadow = host.palette().color(QPalette::Dark);
    const QColor highlight = host.palette().color(QPalette::Light);
    EXPECT_TRUE(Same(At(200, 0), shadow));
    EXPECT_TRUE(Same(At(200, 1), highlight));
    EXPECT_TRUE(Same(At(0, 100), shadow));
    EXPECT_TRUE(Same(At(1, 100), highlight));
    EXPECT_TRUE(Same(At(200, 199), highlight));
    EXPECT_TRUE(Same(At(399, 100), highlight));
}

TEST_F(GraphSurfaceDrawing, LinesDrawnByThePaintHandlerStayOnTheSurface)
{
    box->SetPaintHandler([this] {
        ++paints;
        box->Line(0, 28, 400, 28);
    });
    box->Repaint();
    EXPECT_EQ(At(200, 28), QColor(Qt::black));
    QCoreApplication::processEvents(); // the update it scheduled is its own: no second clear
    EXPECT_EQ(paints, 1);
    EXPECT_EQ(At(200, 28), QColor(Qt::black));
}

TEST_F(GraphSurfaceDrawing, WindowSystemPaintClearsButItsOwnUpdatesDoNot)
{
    box->Line(10, 100, 300, 100);
    box->repaint(QRect(9, 99, 293, 3)); // just what the line scheduled
    EXPECT_EQ(paints, 0);
    EXPECT_EQ(At(100, 100), QColor(Qt::black));

    box->repaint(QRect(0, 0, 50, 50)); // a region the box did not ask for
    EXPECT_EQ(paints, 1);
    EXPECT_EQ(At(100, 100), Background()) << "the whole trace goes, not only that region";
}

TEST_F(GraphSurfaceDrawing, RepaintWhileNotOnTheScreenDoesNothing)
{
    box->Line(10, 100, 300, 100);
    host.hide();
    box->Repaint();
    EXPECT_EQ(paints, 0);
    EXPECT_EQ(At(100, 100), QColor(Qt::black));
}

TEST_F(GraphSurfaceDrawing, LeftButtonShowsTheNoDropCursorUntilReleasedAndChangesNothing)
{
    box->Line(10, 100, 300, 100);
    const QImage before = box->Surface();
    QTest::mousePress(box, Qt::LeftButton, {}, QPoint(200, 100));
    EXPECT_EQ(box->cursor().shape(), Qt::ForbiddenCursor);
    QTest::mouseRelease(box, Qt::LeftButton, {}, QPoint(220, 120));
    EXPECT_EQ(box->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(box->Surface(), before);
    EXPECT_EQ(paints, 0);
}

// --- Vertical slider ---

TEST(VerticalSlider, PositionOneIsAtTheTopForClicksAndArrowKeys)
{
    Host host;
    auto *bar = new TrackBar(&host);
    bar->setGeometry(520, 210, 25, 41);
    bar->setRange(1, 2);
    bar->setPageStep(1);
    bar->setValue(2);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));

    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(12, 6)); // above the thumb
    EXPECT_EQ(bar->value(), 1);
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(12, 36)); // below it
    EXPECT_EQ(bar->value(), 2);

    bar->setFocus();
    QTest::keyClick(bar, Qt::Key_Up);
    EXPECT_EQ(bar->value(), 1);
    QTest::keyClick(bar, Qt::Key_Down);
    EXPECT_EQ(bar->value(), 2);
}

// --- Save dialog ---

// Presses the default button of the next message box that appears; reports its text.
void AnswerNextMessageBox(std::optional<QString> &text)
{
    QTimer::singleShot(0, [&text] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            text = box->text();
            box->accept();
        }
    });
}

TEST(SaveDialog, RefusesANameWhoseFolderDoesNotExist)
{
    const uego::test::TempFolder folder;
    const auto inFolder = [&folder](const char *name) {
        return QString::fromStdString(folder / name);
    };
    SaveDialog dialog;
    dialog.setDirectory(QString::fromStdString(folder.utf8()));

    dialog.selectFile(inFolder("missing/run.txt"));
    std::optional<QString> warning;
    AnswerNextMessageBox(warning);
    dialog.accept();
    ASSERT_TRUE(warning.has_value()) << "no warning shown";
    EXPECT_TRUE(warning->contains(QStringLiteral("does not exist")));
    EXPECT_NE(dialog.result(), QDialog::Accepted);

    dialog.selectFile(inFolder("run.txt"));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.selectedFiles().value(0), inFolder("run.txt"));
}

// --- Artwork ---

TEST(Artwork, LambdaGlyphIsBlackAntialiasedOnLightGrey)
{
    const QImage glyph = artwork::LambdaGlyph();
    ASSERT_EQ(glyph.size(), QSize(23, 30));
    const QColor ground(187, 187, 187);
    EXPECT_EQ(glyph.pixelColor(0, 0), ground);
    EXPECT_EQ(glyph.pixelColor(22, 0), ground);
    int black = 0;
    int edge = 0;
    for (int y = 0; y < glyph.height(); ++y) {
        for (int x = 0; x < glyph.width(); ++x) {
            const QColor c = glyph.pixelColor(x, y);
            black += c.value() < 20;
            edge += c.value() >= 20 && c.value() < 180;
        }
    }
    EXPECT_GT(black, 40);
    EXPECT_GT(edge, 10);
}

TEST(Artwork, LogoIs250By114)
{
    EXPECT_EQ(artwork::Logo().size(), QSize(250, 114));
}

} // namespace
