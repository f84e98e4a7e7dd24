/*
 * Builds two fixed-layout help windows on a shared base. The base's constructor sets caption, font
 * and client size; the derived constructors then place a frame, text labels and a Close button in
 * client pixels, all owned by the window as its children. present() is the way to show either of
 * them, the first time and later.
 */
#include "HelpWindows.h"

#include "ProgramTitle.h"
#include "controls/Controls.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <array>

namespace {

// The sans face closest to the layouts' "MS Sans Serif" that is installed with the program.
const QString kHelpFontFamily = QStringLiteral("Liberation Sans");

// Paired by index with kNames in LogHelpWindow, whose size bounds the loop there: both arrays must
// keep the same length.
constexpr std::array<const char *, 6> kLogHelpLines = {
    "This will create a CSV (Comma Separated Values) text file that can be",
    "loaded into a spreedsheet such as Excel for analysis.",
    "When \"START\" is pressed a dialog box will open asking to",
    "name a file. Once this is done the log to disk will start.",
    "The log will continue until \"STOP\" is pressed or the disk",
    "is full.",
};

} // namespace

// --- HelpWindow ---

HelpWindow::HelpWindow(const QString &caption, QSize outerSize, int fontPixelSize, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(caption);
    // Closing the main window ends the program whether or not a help window is open.
    setAttribute(Qt::WA_QuitOnClose, false);

    QFont font(kHelpFontFamily);
    // Pixels rather than points, since the labels' places are in pixels too and the text must keep
    // its proportion to them.
    font.setPixelSize(fontPixelSize);
    setFont(font);
    // On the button face of whichever palette the application has (the night's at night).
    setBackgroundRole(QPalette::Button);

    // The layout's outer size less the frame: {549, 316} gives a client area of 541 by 289.
    resize(outerSize - QSize(kFrameWidth, kFrameHeight));
}

TextLabel *HelpWindow::addText(const char *name, int left, int top, const QString &text)
{
    auto *label = new TextLabel(TextLabel::Kind::StaticText, this);
    label->setObjectName(QLatin1String(name));
    label->move(left, top);
    label->setText(text);
    return label;
}

void HelpWindow::addCloseButton(int right, int bottom)
{
    auto *close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("CloseButton"));
    // `right` and `bottom` are the button's own edges: (513, 287) puts its corner at (432, 262).
    close->setGeometry(right - 81, bottom - 25, 81, 25);
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
}

void HelpWindow::keyPressEvent(QKeyEvent *event)
{
    // With a modifier held, Escape goes to QWidget like any other key.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void HelpWindow::present()
{
    if (!m_shownBefore) {
        m_shownBefore = true;
        if (const QScreen *shown = screen()) {
            // move() places the frame's corner, and the real frame is not known before the first
            // showing, so the nominal one is added back.
            const QSize outer = size() + QSize(kFrameWidth, kFrameHeight);
            move(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, outer,
                                     shown->availableGeometry())
                     .topLeft());
        }
    }
    // A hidden window comes back where it was, at the size it had.
    show();
    // show() changes nothing for a window already open, perhaps behind others; these two calls
    // bring it forward and ask for the focus.
    raise();
    activateWindow();
}

// --- LogHelpWindow ---

LogHelpWindow::LogHelpWindow(QWidget *parent)
    : HelpWindow(QStringLiteral("About log to disk"), {549, 316}, 13, parent)
{
    setObjectName(QStringLiteral("AboutDiskLog"));
    auto *frame = new Bevel(Bevel::Shape::Box, Bevel::Style::Lowered, this);
    frame->setObjectName(QStringLiteral("Bevel1"));
    frame->setGeometry(24, 24, 489, 233);

    static constexpr std::array<const char *, 6> kNames = {
        "StaticText1", "StaticText2", "StaticText3", "StaticText4", "StaticText5", "StaticText6",
    };
    // The tops run from 64 in steps of 24 to 184, inside the frame, which ends at 257.
    for (std::size_t i = 0; i < kNames.size(); ++i)
        addText(kNames[i], 48, 64 + 24 * static_cast<int>(i), QLatin1String(kLogHelpLines[i]));
    addCloseButton(513, 287);
}

// --- AboutWindow ---

AboutWindow::AboutWindow(QWidget *parent)
    : HelpWindow(QStringLiteral("About Tarnview"), {551, 229}, 14, parent)
{
    setObjectName(QStringLiteral("AboutTarnview"));
    auto *frame = new Bevel(Bevel::Shape::Box, Bevel::Style::Lowered, this);
    frame->setObjectName(QStringLiteral("Bevel1"));
    frame->setGeometry(49, 20, 454, 119);

    // Each line centred in the frame. The version is the one --version prints.
    const auto centred = [this, frame](const char *name, int top, const QString &text) {
        TextLabel *line = addText(name, 0, top, text);
        line->move(frame->x() + (frame->width() - line->width()) / 2, top);
    };
    centred("StaticText1", 39, kProgramTitle);
    centred("StaticText3", 69, QStringLiteral("Copyright (C) 2026 the uego-monitor developers"));
    centred("StaticText4", 98, QStringLiteral("Licence: GPL-3.0-or-later"));
    addCloseButton(503, 200);
}
