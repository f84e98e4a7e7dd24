// uego-monitor: a desktop monitor for a wideband (UEGO) exhaust-oxygen controller.
#include "app/HelpWindows.h"
#include "app/TForm1.h"
#include "platform/ProcessSignals.h"

#include <QApplication>

int main(int argc, char **argv)
{
    // A log written into a pipe whose reader has gone must fail its write, which the data log
    // reports, rather than end the program.
    uego::platform::IgnoreBrokenPipe();

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("uego-monitor"));

    // The main window first: closing it ends the program. Then the help windows, hidden.
    TForm1 Form1;
    TAboutTarnview AboutTarnview;
    TAboutDiskLog AboutDiskLog;
    Form1.SetHelpWindows(&AboutTarnview, &AboutDiskLog);

    Form1.show();
    const int status = QApplication::exec();
    // The help windows go before the main window, whose destruction may still report an error.
    Form1.SetHelpWindows(nullptr, nullptr);
    return status;
}
