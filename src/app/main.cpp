// uego-monitor: a desktop monitor for a wideband (UEGO) exhaust-oxygen controller.
#include "CommandLine.h"
#include "HelpWindows.h"
#include "MainWindow.h"
#include "UserSettings.h"
#include "platform/ProcessSignals.h"
#include "platform/ProgramArguments.h"
#include "platform/UserSettingsKey.h"
#include "review/LogReviewCommand.h"

#include <QApplication>
#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char **argv)
{
    // Read before QApplication: --help and --version need no display.
    const uego::CommandLine commandLine =
        uego::readCommandLine(uego::platform::programArguments(argc, argv));
    switch (commandLine.action) {
    case uego::CommandLine::Action::ShowHelp:
        std::fputs(uego::commandLineHelp().c_str(), stdout);
        return 0;
    case uego::CommandLine::Action::ShowVersion:
        std::fputs(uego::commandLineVersion(UEGO_VERSION).c_str(), stdout);
        return 0;
    case uego::CommandLine::Action::Fail:
        std::fputs(uego::commandLineErrorText(commandLine.error).c_str(), stderr);
        return uego::kExitBadCommandLine;
    case uego::CommandLine::Action::Review:
        if (commandLine.summary)
            return printLogSummary(commandLine);
        if (!commandLine.exportFile.empty())
            return exportLogPicture(argc, argv, commandLine);
        break;
    case uego::CommandLine::Action::Run:
        break;
    }

    // A log written into a pipe whose reader has gone must fail its write, which the data log
    // reports, rather than end the program.
    uego::platform::ignoreBrokenPipe();

    // Qt's file dialogs leave their history in the registry on Windows whatever its settings
    // are told: a key this run created goes when the run ends, after the last dialog.
    const uego::platform::UserSettingsKeyGuard qtSettings("Software\\QtProject");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("uego-monitor"));
    QApplication::setApplicationVersion(QStringLiteral(UEGO_VERSION));
    // Ties the window to its desktop entry (the Wayland app id; on X11 the window class is
    // the application name, as the entry's StartupWMClass says).
    QGuiApplication::setDesktopFileName(QStringLiteral(UEGO_APP_ID));
    keepNoUserSettings();

    if (commandLine.action == uego::CommandLine::Action::Review)
        return reviewLogInWindow(commandLine);

    // The main window first: closing it ends the program. Then the help windows, hidden.
    MainWindow window;
    AboutWindow about;
    LogHelpWindow logHelp;
    window.setHelpWindows(&about, &logHelp);
    window.applyStartOptions(commandLine);

    window.showAtStart();
    const int status = QApplication::exec();
    // The help windows go before the main window, whose destruction may still report an error.
    window.setHelpWindows(nullptr, nullptr);
    return status;
}
