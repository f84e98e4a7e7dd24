// The floor for the monitor's whole-process figures: an empty Qt main window of the same size.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Empty window"));
    window.resize(632, 446);
    window.show();
    return QApplication::exec();
}
