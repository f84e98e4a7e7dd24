/*
 * Swaps one dark palette in and out of the application, the tooltips and the main window, while
 * the window's central widget is held at the colours it was laid out in. Switching on first saves
 * the three palettes then in force; switching off puts them back, and destroying the object while
 * on restores the application's and the tooltips'. So m_on also says whether the saved copies mean
 * anything.
 */
#include "view/NightView.h"

#include <QApplication>
#include <QMainWindow>
#include <QToolTip>
#include <array>

namespace {

// The digits' grey at night: bright enough to read at a glance, well short of white.
const QColor kNightText(180, 180, 180);

// `palette` with every colour set as its own, so that nothing of a parent's or the
// application's palette reaches the widget that has it.
QPalette pinned(QPalette palette)
{
    for (int group = 0; group < QPalette::NColorGroups; ++group) {
        const auto g = static_cast<QPalette::ColorGroup>(group);
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto r = static_cast<QPalette::ColorRole>(role);
            // Looks like a no-op, but QPalette records which roles were set explicitly, and only
            // those win over inherited ones when Qt resolves a widget's palette.
            palette.setBrush(g, r, palette.brush(g, r));
        }
    }
    return palette;
}

} // namespace

QPalette nightPalette()
{
    struct Role
    {
        QPalette::ColorRole role;
        QColor colour;
        QColor disabled;
    };
    const QColor face(32, 32, 32);
    const QColor dimText(100, 100, 100);
    const std::array<Role, 20> roles = {{
        {QPalette::Window, face, face},
        {QPalette::WindowText, kNightText, dimText},
        {QPalette::Base, Qt::black, QColor(16, 16, 16)},
        {QPalette::AlternateBase, QColor(20, 20, 20), QColor(20, 20, 20)},
        {QPalette::ToolTipBase, face, face},
        {QPalette::ToolTipText, kNightText, dimText},
        {QPalette::PlaceholderText, dimText, dimText},
        {QPalette::Text, kNightText, dimText},
        {QPalette::Button, QColor(44, 44, 44), QColor(36, 36, 36)},
        {QPalette::ButtonText, kNightText, dimText},
        {QPalette::BrightText, kNightText, dimText},
        {QPalette::Light, QColor(72, 72, 72), QColor(72, 72, 72)},
        {QPalette::Midlight, QColor(56, 56, 56), QColor(56, 56, 56)},
        {QPalette::Mid, QColor(28, 28, 28), QColor(28, 28, 28)},
        {QPalette::Dark, QColor(16, 16, 16), QColor(16, 16, 16)},
        {QPalette::Shadow, Qt::black, Qt::black},
        {QPalette::Highlight, QColor(40, 70, 110), QColor(40, 40, 40)},
        {QPalette::HighlightedText, kNightText, dimText},
        {QPalette::Link, QColor(110, 150, 210), dimText},
        {QPalette::LinkVisited, QColor(150, 120, 200), dimText},
    }};
    QPalette palette;
    // Active and inactive share a colour, so a window does not change its look when it loses the
    // focus.
    for (const Role &r : roles) {
        palette.setColor(QPalette::Active, r.role, r.colour);
        palette.setColor(QPalette::Inactive, r.role, r.colour);
        palette.setColor(QPalette::Disabled, r.role, r.disabled);
    }
    return palette;
}

NightView::NightView(QMainWindow &window) : m_window(window) {}

NightView::~NightView()
{
    if (m_on) {
        QApplication::setPalette(m_application);
        QToolTip::setPalette(m_toolTips);
    }
}

void NightView::setOn(bool on)
{
    // A second setOn(true) must stop here: it would save the night palettes as the ones to give
    // back.
    if (on == m_on)
        return;
    m_on = on;
    QWidget *laidOut = m_window.centralWidget();
    if (on) {
        m_application = QApplication::palette();
        m_toolTips = QToolTip::palette();
        m_laidOut = m_window.palette();
        // The laid-out controls keep their colours; the window's menu bar, status bar and
        // gauge, and every other window, take the night's.
        if (laidOut != nullptr)
            laidOut->setPalette(pinned(m_laidOut));
        QApplication::setPalette(nightPalette());
        QToolTip::setPalette(nightPalette());
        // An empty palette sets no role, so the window drops its own colours and follows the
        // application's.
        m_window.setPalette(QPalette());
    } else {
        QApplication::setPalette(m_application);
        QToolTip::setPalette(m_toolTips);
        m_window.setPalette(m_laidOut);
        // The same empty palette undoes the pinning: the controls inherit from the window again.
        if (laidOut != nullptr)
            laidOut->setPalette(QPalette());
    }
}
