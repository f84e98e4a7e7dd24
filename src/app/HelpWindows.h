#pragma once
// The two help windows of the "Help" menu: plain text, modeless, created hidden at start,
// hidden (not destroyed) when closed, centred at their first showing and back where they
// were at later ones.

#include <QWidget>
#include <array>

class TBevel;
class TStaticText;

// Shared behaviour of both help windows.
class THelpWindow : public QWidget
{
    Q_OBJECT

public:
    // What the window manager's frame adds to the client area: a 4-pixel sizing border on
    // each side and a 19-pixel title bar. The layouts give the outer size.
    static constexpr int kFrameWidth = 8;
    static constexpr int kFrameHeight = 27;

    // Shows the window (centred the first time) and brings it to the front.
    void Present();

protected:
    THelpWindow(const QString &caption, QSize outerSize, int fontPixelSize, QWidget *parent);

    // A static text of the window at (left, top), sized to `text`.
    TStaticText *AddText(const char *name, int left, int top, const QString &text);

private:
    bool m_shownBefore = false;
};

// "About log to disk": six lines explaining the data log.
class TAboutDiskLog : public THelpWindow
{
    Q_OBJECT

public:
    explicit TAboutDiskLog(QWidget *parent = nullptr);

    // Sets the six lines (the paint handler of the window).
    void FormPaint();

    TBevel *Bevel1 = nullptr;
    std::array<TStaticText *, 6> Lines{}; // StaticText1..StaticText6

protected:
    void paintEvent(QPaintEvent *event) override;
};

// "About Tarnview": product, version and maker.
class TAboutTarnview : public THelpWindow
{
    Q_OBJECT

public:
    explicit TAboutTarnview(QWidget *parent = nullptr);

    TBevel *Bevel1 = nullptr;
    TStaticText *StaticText1 = nullptr;
    TStaticText *StaticText2 = nullptr;
    TStaticText *StaticText3 = nullptr;
    TStaticText *StaticText4 = nullptr;
};
