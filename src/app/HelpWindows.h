#pragma once
// The two help windows of the "Help" menu: plain text, modeless, created hidden at start,
// hidden (not destroyed) when closed, centred at their first showing and back where they
// were at later ones.

#include <QWidget>

class TextLabel;

// Shared behaviour of both help windows.
class HelpWindow : public QWidget
{
    Q_OBJECT

public:
    // What the window manager's frame adds to the client area: a 4-pixel sizing border on
    // each side and a 19-pixel title bar. The layouts give the outer size.
    static constexpr int kFrameWidth = 8;
    static constexpr int kFrameHeight = 27;

    // Shows the window (centred the first time) and brings it to the front.
    void present();

protected:
    HelpWindow(const QString &caption, QSize outerSize, int fontPixelSize, QWidget *parent);

    // A static text of the window at (left, top), sized to `text`.
    TextLabel *addText(const char *name, int left, int top, const QString &text);
    // The Close button (objectName "CloseButton") at the window's lower right, above `bottom`.
    void addCloseButton(int right, int bottom);
    // Escape closes the window, as its Close button does.
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool m_shownBefore = false;
};

// "About log to disk": six lines explaining the data log.
class LogHelpWindow : public HelpWindow
{
    Q_OBJECT

public:
    explicit LogHelpWindow(QWidget *parent = nullptr);
};

// "About": the program's name as the application menu shows it, its version, copyright and
// licence.
class AboutWindow : public HelpWindow
{
    Q_OBJECT

public:
    explicit AboutWindow(QWidget *parent = nullptr);
};
