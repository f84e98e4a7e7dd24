#include "HelpWindows.h"

#include "controls/Artwork.h"
#include "controls/Controls.h"

#include <QScreen>
#include <QStyle>
#include <array>

namespace {

// The sans face closest to the layouts' "MS Sans Serif" that is installed with the program.
const QString kHelpFontFamily = QStringLiteral("Liberation Sans");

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
    font.setPixelSize(fontPixelSize);
    setFont(font);
    QPalette buttonFace = palette();
    buttonFace.setColor(QPalette::Window, buttonFace.color(QPalette::Button));
    setPalette(buttonFace);

    resize(outerSize - QSize(kFrameWidth, kFrameHeight));
}

StaticText *HelpWindow::addText(const char *name, int left, int top, const QString &text)
{
    auto *label = new StaticText(this);
    label->setObjectName(QLatin1String(name));
    label->move(left, top);
    label->setText(text);
    return label;
}

void HelpWindow::present()
{
    if (!m_shownBefore) {
        m_shownBefore = true;
        if (const QScreen *shown = screen()) {
            const QSize outer = size() + QSize(kFrameWidth, kFrameHeight);
            move(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, outer,
                                     shown->availableGeometry())
                     .topLeft());
        }
    }
    // A hidden window comes back where it was, at the size it had.
    show();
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
    for (std::size_t i = 0; i < kNames.size(); ++i)
        addText(kNames[i], 48, 64 + 24 * static_cast<int>(i), QLatin1String(kLogHelpLines[i]));
}

// --- AboutWindow ---

AboutWindow::AboutWindow(QWidget *parent)
    : HelpWindow(QStringLiteral("About Tarnview"), {551, 229}, 14, parent)
{
    setObjectName(QStringLiteral("AboutTarnview"));
    auto *frame = new Bevel(Bevel::Shape::Box, Bevel::Style::Lowered, this);
    frame->setObjectName(QStringLiteral("Bevel1"));
    frame->setGeometry(49, 20, 454, 119);

    addText("StaticText1", 207, 39, QStringLiteral("Mixlink Ver 2.4"));
    addText("StaticText3", 177, 69,
            QStringLiteral("Copyright (C) 2026 the uego-monitor developers"));
    addText("StaticText4", 217, 98, QStringLiteral("Anytown, Exampleland"));
    addText("StaticText2", 197, 148, artwork::kWebAddress);
}
