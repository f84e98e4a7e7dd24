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
#include <gtest/gtest.h>

namespace {

// The size is in pixels rather than points, so it does not depend on the screen's resolution.
QFont arial(int pixelSize, bool bold = false)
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
        // Window and Button become one colour here. The lamp test relies on it: a lamp that is off
        // is filled with the Button colour and must match background().
        background.setColor(QPalette::Window, background.color(QPalette::Button));
        setPalette(background);
        resize(640, 480);
    }

    // What the host shows in `area` (host coordinates), the controls on it included.
    QImage pixels(const QRect &area)
    {
        // RGB32 carries no alpha, so every pixel read back is opaque and can be compared with
        // plain opaque colours.
        return grab(area).toImage().convertToFormat(QImage::Format_RGB32);
    }
    QColor background() const { return palette().color(QPalette::Window); }
};

// Colours as the screen holds them, 8 bits a component.
bool same(const QColor &a, const QColor &b)
{
    // QColor's == compares 16-bit components, so a computed palette colour may differ from the
    // very pixel it painted. rgb() brings both down to 8 bits first.
    return a.rgb() == b.rgb();
}

// The smallest rectangle holding every pixel of `image` that satisfies `match`.
template <class Match> QRect boundsOf(const QImage &image, Match match)
{
    // A default QRect is null, and uniting with a null rectangle yields the other one, so the
    // first match sets the bounds. Matches at (3, 5) and (7, 2) give columns 3 to 7 and rows 2 to
    // 5. Without a match the result stays invalid, which callers test with isValid().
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
    // Width of the lamp's box; the height is fixed at 17 in the test, so the box is wider than the
    // circle in each case.
    int width;
    QColor brush; // invalid: off, the background colour
};

class LampCircle : public ::testing::TestWithParam<LampCase>
{
};

TEST_P(LampCircle, IsAHeightWideCircleCentredAcrossTheBoxWithABlackOutline)
{
    Host host;
    // The host owns the lamp. As a child that was not explicitly hidden it is painted by grab(),
    // although neither window nor lamp is shown on screen.
    auto *lamp = new LampShape(&host);
    lamp->setGeometry(20, 30, GetParam().width, 17);
    const QColor brush =
        GetParam().brush.isValid() ? GetParam().brush : host.palette().color(QPalette::Button);
    lamp->setBrushColour(brush);

    // The grabbed area is the lamp's own box, so the coordinates below count from the lamp's top
    // left corner, not the host's.
    const QImage pixels = host.pixels(lamp->geometry());
    const QColor black(Qt::black);
    const QColor background = host.background();
    // Integer division gives 10 for both widths, (38 - 17) / 2 and (37 - 17) / 2, so the centre is
    // column 18. At width 38 the spare pixel falls on the right.
    const int left = (GetParam().width - 17) / 2; // first column of the circle
    const int centre = left + 8;

    // The widest row and the tallest column are exactly 17 pixels, outline at both ends.
    EXPECT_EQ(pixels.pixelColor(left, 8), black);
    EXPECT_EQ(pixels.pixelColor(left + 16, 8), black);
    // The columns next to the circle, 9 and 27, still lie inside the box at either width.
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
        // Eight steps each way reach columns left and left + 16, so the comparison covers the full
        // 17-pixel square.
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
    // Becomes the last part of the test's name, so it must be unique in the suite and hold only
    // letters, digits or underscores.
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
    // Declared after the host, so it is destroyed first and leaves its parent's list of children.
    // In the opposite order the host would delete an object on the stack.
    TextLabel label(TextLabel::Kind::Label, &host);
    label.setFont(arial(72));
    label.setAlignment((GetParam().rightJustified ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop);
    label.setGeometry(374, 270, 20, 81); // the readout's place, right edge at x 394
    // Differs from the text of every case, so the setText below is a real change. Setting the
    // layout text again would leave the geometry alone.
    label.setLayoutText(QStringLiteral("placeholder"));
    label.setText(GetParam().text);

    const QFontMetrics metrics(label.font());
    // An empty label is expected to keep the width of one blank and the height of a line rather
    // than collapse to nothing.
    const QString measured = GetParam().text.isEmpty() ? QStringLiteral(" ") : GetParam().text;
    EXPECT_EQ(label.width(), metrics.horizontalAdvance(measured));
    EXPECT_EQ(label.height(), metrics.height());
    EXPECT_EQ(label.y(), 270);
    // QRect::right() is the last column inside, x + width - 1: here 393 at first, hence the + 1 to
    // compare with the edge at 394.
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
    TextLabel label(TextLabel::Kind::Label, &host);
    label.setFont(arial(72));
    label.setAlignment(Qt::AlignRight | Qt::AlignTop);
    label.setGeometry(374, 270, 20, 81);
    // setProperty returns false when it merely adds a dynamic property, so the assertion also
    // proves that "text" is a declared, writable one.
    ASSERT_TRUE(label.setProperty("text", QStringLiteral("14.7")));
    EXPECT_EQ(label.text(), QStringLiteral("14.7"));
    EXPECT_EQ(label.width(), QFontMetrics(label.font()).horizontalAdvance(QStringLiteral("14.7")));
    EXPECT_EQ(label.geometry().right() + 1, 394);

    auto *volts = new TextLabel(TextLabel::Kind::StaticText, &host);
    volts->setFont(arial(17));
    volts->setGeometry(121, 311, 4, 4);
    ASSERT_TRUE(volts->setProperty("text", QStringLiteral("12.5 V")));
    // sizeFor is the control's own measure, so this shows that the property uses it and keeps the
    // top left corner. The sunken box test below checks a size against the font's metrics.
    EXPECT_EQ(volts->geometry(), QRect(QPoint(121, 311), volts->sizeFor(QStringLiteral("12.5 V"))));
}

TEST(Label, KeepsItsLayoutSizeUntilItsTextChanges)
{
    Host host;
    TextLabel label(TextLabel::Kind::Label, &host);
    label.setLayoutText(QStringLiteral("10"));
    label.setGeometry(82, 37, 16, 18);
    // The text equals the layout text, so the 16 x 18 set by hand must survive, whatever the font
    // would measure.
    label.setText(QStringLiteral("10"));
    EXPECT_EQ(label.geometry(), QRect(82, 37, 16, 18));
}

TEST(Label, DisabledDrawsHighlightOffsetByOnePixelBeneathTheShadowColour)
{
    Host host;
    auto *label = new TextLabel(TextLabel::Kind::Label, &host);
    label->setFont(arial(72));
    label->move(10, 10);
    label->setText(QStringLiteral("8"));
    // Taken from the active colour group although they are expected on a disabled label; both are
    // compared with the pixels as they are.
    const QColor highlight = host.palette().color(QPalette::Active, QPalette::Light);
    const QColor shadow = host.palette().color(QPalette::Active, QPalette::Dark);
    // With equal colours the two copies of the text could not be told apart and the checks below
    // would mean nothing.
    ASSERT_NE(highlight, shadow);

    // Enabled: window text, no highlight.
    QImage pixels = host.pixels(label->geometry());
    EXPECT_TRUE(boundsOf(pixels, [](QColor c) { return c == QColor(Qt::black); }).isValid());
    EXPECT_FALSE(boundsOf(pixels, [&](QColor c) { return same(c, highlight); }).isValid());

    label->setEnabled(false);
    pixels = host.pixels(label->geometry());
    const QRect shadowed = boundsOf(pixels, [&](QColor c) { return same(c, shadow); });
    const QRect highlighted = boundsOf(pixels, [&](QColor c) { return same(c, highlight); });
    ASSERT_TRUE(shadowed.isValid());
    ASSERT_TRUE(highlighted.isValid());
    // The highlight shows only where the shadow copy, one pixel up and left, leaves it.
    EXPECT_EQ(highlighted.right(), shadowed.right() + 1);
    // Right and bottom are the sides where the lower copy sticks out: if the shadow's last row is
    // 60, the highlight's is 61.
    EXPECT_EQ(highlighted.bottom(), shadowed.bottom() + 1);
    // Nothing is darker than the shadow colour: the text is greyed, not black.
    EXPECT_FALSE(boundsOf(pixels, [&](QColor c) { return c.value() < shadow.value(); }).isValid());
}

// --- Static texts ---

TEST(StaticText, SunkenEmptyBoxGrowsToTheRightWithItsText)
{
    Host host;
    auto *volts = new TextLabel(TextLabel::Kind::StaticText, &host);
    volts->setFont(arial(17));
    volts->setSunkenBorder(true);
    volts->setGeometry(121, 311, 4, 4);

    volts->setText(QStringLiteral("12.5 V"));
    const QFontMetrics metrics(volts->font());
    // The box is 4 pixels larger than the text in each direction, which agrees with the 4 x 4 it
    // has when empty.
    EXPECT_EQ(volts->geometry(),
              QRect(121, 311, metrics.horizontalAdvance(QStringLiteral("12.5 V")) + 4,
                    metrics.height() + 4));

    // Unlike a Label, an empty static text shrinks to its bare 4 x 4 box, without the width of a
    // blank or the height of a line.
    volts->setText(QString());
    EXPECT_EQ(volts->geometry(), QRect(121, 311, 4, 4));

    volts->setText(QStringLiteral("n/a "));
    const QImage pixels = host.pixels(volts->geometry());
    EXPECT_NE(pixels.pixelColor(0, 0), host.background()) << "no border";
    EXPECT_NE(pixels.pixelColor(volts->width() - 1, volts->height() - 1), host.background())
        << "no border";
}

TEST(StaticText, DisabledShowsThePalettesDisabledText)
{
    Host host;
    auto *text = new TextLabel(TextLabel::Kind::StaticText, &host);
    text->setFont(arial(17, true));
    text->move(10, 10);
    text->setText(QStringLiteral("12.5 V"));
    text->setEnabled(false);
    // A static text uses the palette's disabled text colour, where a Label draws the highlight and
    // shadow pair tested above.
    const QColor disabled = host.palette().color(QPalette::Disabled, QPalette::WindowText);
    const QImage pixels = host.pixels(text->geometry());
    EXPECT_TRUE(boundsOf(pixels, [&](QColor c) { return same(c, disabled); }).isValid());
    // Antialiased edges blend towards the background, so lighter pixels are expected and just
    // darker ones are ruled out. value() is the largest of the three components.
    EXPECT_FALSE(
        boundsOf(pixels, [&](QColor c) { return c.value() < disabled.value(); }).isValid());
}

// --- Graph surface ---

class GraphSurfaceDrawing : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_frame = new Bevel(Bevel::Shape::Frame, Bevel::Style::Lowered, &m_host);
        m_frame->setGeometry(104, 46, 400, 200);
        // Created after the frame and over the same rectangle, so it stacks on top and covers it.
        // It therefore has to be told of the frame, whose lines are expected in its own picture.
        m_box = new GraphSurface(&m_host);
        m_box->setGeometry(104, 46, 400, 200);
        m_box->setFrameBeneath(m_frame);
        m_host.show();
        // A fatal failure in SetUp keeps the test body from running. Waiting here and handling
        // pending events gets the first paints done before a test draws.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_host));
        QCoreApplication::processEvents();
    }

    // The box as it paints itself.
    QImage shown() const { return m_box->grab().toImage(); }
    // Grabs the whole box on each call; tests that read many pixels take one image from shown()
    // instead.
    QColor at(int x, int y) const { return shown().pixelColor(x, y); }
    QColor background() const { return m_host.background(); }

    // Parent and owner of both controls below, so the raw pointers are not deleted here.
    Host m_host;
    Bevel *m_frame = nullptr;
    GraphSurface *m_box = nullptr;
};

TEST_F(GraphSurfaceDrawing, LineDrawsInThePenColourAndIsClippedToTheBox)
{
    m_box->setPenColour(uego::kBlue);
    m_box->line(10, 20, 50, 20);
    EXPECT_EQ(at(30, 20), QColor(0, 0, 255));
    EXPECT_EQ(at(30, 21), background());

    m_box->setPenColour(uego::kBlack);
    m_box->line(380, 100, 420, 100); // runs off the right edge
    EXPECT_EQ(at(399, 100), QColor(Qt::black));

    // Whole images are compared, so a stray pixel anywhere in the box fails the test.
    const QImage before = shown();
    m_box->line(400, 10, 403, 15); // wholly outside (columns 0 to 399)
    m_box->line(-10, -10, -1, -3);
    EXPECT_EQ(shown(), before);
}

TEST_F(GraphSurfaceDrawing, DottedPenLeavesGapsSolidPenDoesNot)
{
    m_box->setPenStyle(uego::PenStyle::Dotted);
    m_box->line(0, 50, 400, 50);
    // The style stays with the surface until it is changed, so it must be set back before the
    // solid line.
    m_box->setPenStyle(uego::PenStyle::Solid);
    m_box->line(0, 60, 400, 60);
    const QImage pixels = shown();
    int dottedInk = 0;
    int solidInk = 0;
    // Columns 10 to 389, 380 in all, stay clear of the frame's lines at both sides.
    for (int x = 10; x < 390; ++x) {
        dottedInk += pixels.pixelColor(x, 50) == QColor(Qt::black);
        solidInk += pixels.pixelColor(x, 60) == QColor(Qt::black);
    }
    // Asks for at least 51 inked columns and at least 51 gaps, so the exact dot pattern is left
    // open.
    EXPECT_GT(dottedInk, 50);
    EXPECT_LT(dottedInk, 380 - 50);
    EXPECT_EQ(solidInk, 380);
}

TEST_F(GraphSurfaceDrawing, ClearLeavesTheBackgroundAndTheFrameBeneath)
{
    m_box->line(10, 100, 300, 100);
    m_box->clear();
    EXPECT_EQ(at(100, 100), background());
    // The etched frame of the bevel beneath: shadow line outside, highlight line inside.
    const QColor shadow = m_host.palette().color(QPalette::Dark);
    const QColor highlight = m_host.palette().color(QPalette::Light);
    const QImage pixels = shown();
    EXPECT_TRUE(same(pixels.pixelColor(200, 0), shadow));
    EXPECT_TRUE(same(pixels.pixelColor(200, 1), highlight));
    EXPECT_TRUE(same(pixels.pixelColor(0, 100), shadow));
    EXPECT_TRUE(same(pixels.pixelColor(1, 100), highlight));
    // At the bottom and right the outermost line is the highlight, the reverse of the top and
    // left, where it lies one pixel further in.
    EXPECT_TRUE(same(pixels.pixelColor(200, 199), highlight));
    EXPECT_TRUE(same(pixels.pixelColor(399, 100), highlight));

    m_box->line(0, 28, 400, 28); // a grid line after the clear
    EXPECT_EQ(at(200, 28), QColor(Qt::black));
}

// A paint, whoever asks for it (the window system uncovering the box, a sibling beneath it
// repainting), shows what the surface holds: the trace stays.
TEST_F(GraphSurfaceDrawing, AnyPaintShowsTheSurfaceAsItIs)
{
    m_box->line(10, 100, 300, 100);
    // repaint() paints at once instead of queueing. The frame's repaint follows because it lies
    // under the same area.
    m_box->repaint(QRect(0, 0, 400, 200));
    m_frame->repaint();
    QCoreApplication::processEvents();
    EXPECT_EQ(at(100, 100), QColor(Qt::black));
}

TEST_F(GraphSurfaceDrawing, DrawingWhileHiddenShowsWhenShownAgain)
{
    m_host.hide();
    // Neither call can reach the screen now, so the result must be kept by the surface itself and
    // appear with the next paint.
    m_box->clear();
    m_box->line(10, 100, 300, 100);
    m_host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_host));
    EXPECT_EQ(at(100, 100), QColor(Qt::black));
    EXPECT_EQ(at(100, 120), background());
}

TEST_F(GraphSurfaceDrawing, LeftButtonShowsTheNoDropCursorUntilReleasedAndChangesNothing)
{
    m_box->line(10, 100, 300, 100);
    const QImage before = shown();
    // Press and release are 20 pixels apart both ways, so this covers a short drag as well as the
    // button itself.
    QTest::mousePress(m_box, Qt::LeftButton, {}, QPoint(200, 100));
    EXPECT_EQ(m_box->cursor().shape(), Qt::ForbiddenCursor);
    QTest::mouseRelease(m_box, Qt::LeftButton, {}, QPoint(220, 120));
    EXPECT_EQ(m_box->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(shown(), before);
}

// --- Vertical slider ---

TEST(VerticalSlider, PositionOneIsAtTheTopForClicksAndArrowKeys)
{
    Host host;
    auto *bar = new TrackBar(&host);
    bar->setGeometry(520, 210, 25, 41);
    bar->setRange(1, 2);
    // One page spans the whole range of 1 to 2, so a single click beside the thumb goes from one
    // end to the other.
    bar->setPageStep(1);
    bar->setValue(2);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));

    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(12, 6)); // above the thumb
    EXPECT_EQ(bar->value(), 1);
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(12, 36)); // below it
    EXPECT_EQ(bar->value(), 2);

    bar->setFocus();
    // Up lowers the value because 1 is at the top; a vertical Qt slider with default settings
    // would raise it.
    QTest::keyClick(bar, Qt::Key_Up);
    EXPECT_EQ(bar->value(), 1);
    QTest::keyClick(bar, Qt::Key_Down);
    EXPECT_EQ(bar->value(), 2);
}

// --- Save dialog ---

TEST(SaveDialog, RefusesANameWhoseFolderDoesNotExist)
{
    const uego::test::TempFolder folder;
    const auto inFolder = [&folder](const char *name) {
        return QString::fromStdString(folder / name);
    };
    SaveDialog dialog;
    dialog.setDirectory(QString::fromStdString(folder.utf8()));

    // The folder "missing" is not created by the test, so the name itself is well formed and just
    // its folder is absent.
    dialog.selectFile(inFolder("missing/run.txt"));
    dialog.accept(); // returns with the warning open
    auto *warning = dialog.findChild<QMessageBox *>(QStringLiteral("FolderMissing"));
    ASSERT_NE(warning, nullptr) << "no warning shown";
    EXPECT_TRUE(warning->text().contains(QStringLiteral("does not exist")));
    EXPECT_EQ(warning->windowModality(), Qt::WindowModal);
    // A dialog's result is Rejected from the start, so this shows that accept() did not go
    // through.
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    warning->accept();

    // The same dialog is used again, so a refusal must not stop a later good name. The file need
    // not exist, just its folder.
    dialog.selectFile(inFolder("run.txt"));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.selectedFiles().value(0), inFolder("run.txt"));
}

// --- Artwork ---

TEST(Artwork, LambdaGlyphIsBlackAntialiasedOnLightGrey)
{
    const QImage glyph = artwork::lambdaGlyph();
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
            // The ground's value of 187 falls in neither count: below 20 is black, 20 to 179 is
            // edge.
            edge += c.value() >= 20 && c.value() < 180;
        }
    }
    // A glyph drawn without antialiasing would pass the first check and fail the second, having no
    // in-between greys.
    EXPECT_GT(black, 40);
    EXPECT_GT(edge, 10);
}

TEST(Artwork, LogoIs250By114)
{
    // Checks the size alone; a different picture of the same size would pass.
    EXPECT_EQ(artwork::logo().size(), QSize(250, 114));
}

} // namespace
