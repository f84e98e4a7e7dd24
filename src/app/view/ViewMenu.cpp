/*
 * Builds the View menu, places it in the menu bar and hands its actions back in a ViewControls,
 * without connecting any of them: reacting to them is left to the caller. The window's menu bar
 * must already hold the other menus, since the place is looked up once, by object name.
 */
#include "view/ViewMenu.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace {

QAction *addEntry(QMainWindow &window, QMenu *menu, const char *name, const QString &caption,
                  bool checkable)
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(QLatin1String(name));
    action->setCheckable(checkable);
    window.addAction(action);
    return action;
}

} // namespace

ViewControls addViewMenu(QMainWindow &window)
{
    QMenuBar *bar = window.menuBar();
    ViewControls c;
    c.menu = new QMenu(QStringLiteral("&View"), bar);
    c.menu->setObjectName(QStringLiteral("View1"));
    c.menu->menuAction()->setObjectName(QStringLiteral("View1"));

    // After "Display Type": before the menu that follows it, or last.
    QAction *before = nullptr;
    const QList<QAction *> menus = bar->actions();
    // Stopping one short keeps i + 1 in range; with no follower, `before` stays null and
    // insertMenu appends.
    for (qsizetype i = 0; i + 1 < menus.size(); ++i) {
        if (menus[i]->objectName() == QLatin1String("DisplayType1"))
            before = menus[i + 1];
    }
    bar->insertMenu(before, c.menu);

    c.gauge = addEntry(window, c.menu, "Gauge1", QStringLiteral("&Gauge"), true);
    c.gauge->setShortcut(QKeySequence(Qt::Key_F11));
    c.night = addEntry(window, c.menu, "Night1", QStringLiteral("&Night"), true);
    c.menu->addSeparator();
    c.alarm = addEntry(window, c.menu, "Alarm1", QStringLiteral("&Alarm\u2026"), false);
    c.mute = addEntry(window, c.menu, "MuteAlarm1", QStringLiteral("&Mute Alarm"), true);

    c.leaveGauge = new QAction(QStringLiteral("Leave Gauge"), &window);
    c.leaveGauge->setObjectName(QStringLiteral("LeaveGauge"));
    c.leaveGauge->setShortcut(QKeySequence(Qt::Key_Escape));
    // While disabled, the shortcut leaves Escape to whatever else uses it.
    c.leaveGauge->setEnabled(false);
    window.addAction(c.leaveGauge);
    return c;
}
