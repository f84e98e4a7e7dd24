// The "Select Port" entries say what is behind each port when the menu opens, and the status
// bar has room for the longest reason a port would not open.
#include "MainWindow.h"
#include "PseudoTerminal.h"
#include "TempFolder.h"
#include "WidgetLookup.h"
#include "controls/StatusLine.h"

#include <QByteArray>
#include <QFontInfo>
#include <QFontMetrics>
#include <QMenu>
#include <QSerialPortInfo>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace fs = std::filesystem;
using uego::test::child;
using uego::test::PseudoTerminal;

namespace {

class PortMenuTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_oldDataHome = qgetenv("XDG_DATA_HOME");
        m_hadDataHome = qEnvironmentVariableIsSet("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", QByteArray::fromStdString(m_data.utf8()));
        m_ports = m_data.path() / "uego-monitor" / "ports";
        fs::create_directories(m_ports);

        m_form = std::make_unique<MainWindow>();
        child<QTimer>(*m_form, "Timer1")->stop();
        child<QTimer>(*m_form, "OnlineTimer")->stop();
        m_menu = child<QMenu>(*m_form, "Setup1");
        ASSERT_NE(m_menu, nullptr);
    }

    void TearDown() override
    {
        m_form.reset();
        if (m_hadDataHome)
            qputenv("XDG_DATA_HOME", m_oldDataHome);
        else
            qunsetenv("XDG_DATA_HOME");
    }

    void link(int port, const fs::path &target)
    {
        const fs::path link = m_ports / ("com" + std::to_string(port));
        fs::remove(link);
        fs::create_symlink(target, link);
    }

    // Opens the menu as the user does, and closes it again.
    void openMenu()
    {
        m_menu->popup(QPoint(10, 10));
        QCoreApplication::processEvents();
        m_menu->hide();
    }

    // The entry's caption; '&' marks its keyboard letter, "&&" stands for an '&'.
    std::string caption(const char *entry) const
    {
        return child<QAction>(*m_form, entry)->text().toStdString();
    }

    std::unique_ptr<MainWindow> m_form;
    uego::test::TempFolder m_data{"uego-port-menu"};
    fs::path m_ports;
    QMenu *m_menu = nullptr;
    QByteArray m_oldDataHome;
    bool m_hadDataHome = false;
};

TEST_F(PortMenuTest, EntriesNameWhatIsBehindThemEachTimeTheMenuOpens)
{
    PseudoTerminal pty;
    ASSERT_TRUE(pty.ok()) << "no pseudo-terminal";
    ASSERT_EQ(pty.slavePath().rfind("/dev/", 0), 0u);
    const std::string ptyName = pty.slavePath().substr(5); // "pts/3"
    link(8, pty.slavePath());

    EXPECT_EQ(caption("Com81"), "COM&8") << "as laid out until the menu first opens";
    openMenu();
    EXPECT_EQ(caption("Com81"), "COM&8 — link to " + ptyName);

    // The same entries as before, only their captions say more.
    const char *const names[] = {"COM11", "Com21", "Com31", "Com41",
                                 "Com51", "Com61", "Com71", "Com81"};
    const QList<QAction *> actions = m_menu->actions();
    ASSERT_EQ(actions.size(), 8);
    for (int i = 0; i < 8; ++i) {
        const QAction *action = actions[i];
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(action->objectName(), QLatin1String(names[i]));
        EXPECT_TRUE(action->text().startsWith(QStringLiteral("COM&%1 — ").arg(i + 1)));
        EXPECT_TRUE(action->isCheckable());
        EXPECT_TRUE(action->isEnabled());
        EXPECT_EQ(action->isChecked(), i == 0);
    }

    // The link removed, the next opening of the menu says so.
    fs::remove(m_ports / "com8");
    if (QSerialPortInfo::availablePorts().size() < 8) {
        openMenu();
        EXPECT_EQ(caption("Com81"), "COM&8 — nothing here");
    }
}

TEST_F(PortMenuTest, AnAmpersandInAPortsNameIsShownNotTakenForAnAccelerator)
{
    const fs::path device = m_ports.parent_path() / "R&D-tty";
    std::ofstream(device).put('x');
    link(3, device);
    openMenu();
    std::string shown = fs::canonical(device).string();
    shown.replace(shown.rfind('&'), 1, "&&");
    EXPECT_EQ(caption("Com31"), "COM&3 — link to " + shown);
}

// The longest reason is too long for the bar in the window's 14-pixel font: it is drawn
// smaller, whole; a short text keeps the window's font.
TEST_F(PortMenuTest, StatusBarShowsTheLongestFailureTextWhole)
{
    m_form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_form.get()));
    auto *status = child<StatusLine>(*m_form, "StatusBar1");
    // QStatusBar draws its message between 6 pixels from the left and 12 from the right.
    const auto fits = [status] {
        return QFontMetrics(status->font()).horizontalAdvance(status->currentMessage()) <=
               status->width() - 18;
    };

    status->showText(QStringLiteral("Error: could not open Com8 — permission denied: add your "
                                    "user to the dialout group and log in again"));
    EXPECT_EQ(status->currentMessage(),
              QStringLiteral("Error: could not open Com8 — permission denied: add your user to "
                             "the dialout group and log in again"));
    EXPECT_TRUE(fits()) << "the end of the text is cut off";
    EXPECT_GE(QFontInfo(status->font()).pixelSize(), 12);

    status->showText(QStringLiteral("Com8 Port Open"));
    EXPECT_EQ(QFontInfo(status->font()).pixelSize(), 14);

    // A window made narrower than laid out fits its text again.
    status->showText(QStringLiteral("Error: could not open Com8 — in use by another program"));
    const int fullWidth = QFontMetrics(m_form->font()).horizontalAdvance(status->currentMessage());
    m_form->resize(fullWidth - 20, m_form->height());
    QCoreApplication::processEvents();
    ASSERT_LT(status->width() - 18, fullWidth) << "narrow enough to need a smaller font";
    EXPECT_TRUE(fits());
}

} // namespace
