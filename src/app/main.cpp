// uego-monitor: a desktop monitor for a wideband (UEGO) exhaust-oxygen controller.
#include "HelpWindows.h"
#include "MainWindow.h"

#include <QApplication>
#include <csignal>

int main(int argc, char **argv)
{
    // A log written into a pipe whose reader has gone must fail its write (EPIPE), which the
    // data log reports, rather than end the program.
    std::signal(SIGPIPE, SIG_IGN);

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("uego-monitor"));

    // The main window first: closing it ends the program. Then the help windows, hidden.
    MainWindow window;
    AboutWindow about;
    LogHelpWindow logHelp;
    window.SetHelpWindows(&about, &logHelp);

    window.show();
    const int status = QApplication::exec();
    // The help windows go before the main window, whose destruction may still report an error.
    window.SetHelpWindows(nullptr, nullptr);
    return status;
}
