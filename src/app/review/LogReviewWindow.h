#pragma once
// A window of its own for one recorded run: the plot, the cursor's readout and the summary
// beside it, with the fuel and the lean/rich margin to judge it by, and each run's share of
// time in the gauge's bands as a bar. "Compare With..." opens a second log, drawn over the
// first in a second colour, aligned at their starts or at a mark chosen in each, its summary
// beside the first's. The file is read, and a
// picture of it written, on the thread pool; the live monitor goes on meanwhile, and closing
// the window never waits for either.

#include "CoreText.h"
#include "LogReader.h"
#include "LogReview.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <map>
#include <memory>
#include <string>
#include <vector>

class BandBar;
class LogPlot;
class QComboBox;
class QGridLayout;
class QDoubleSpinBox;
class QLabel;
class QPushButton;

// How a log is read for review.
struct LogLoading
{
    bool forPlot = true; // without: no plot's series (for a summary alone)
    bool alone = true;   // no other log read beside it: a long one is read on two cores
    // Beside the live monitor: the reading yields to the window's thread (BackgroundTask.h),
    // on every thread it takes.
    bool yields = false;
};

// Reads and parses a log file (blocking: call it off the window's thread, or from the command
// line). A file that cannot be opened gives data that is not readable, with the reason.
std::shared_ptr<const uego::LogReviewData>
loadLogReview(const QString &path, const std::vector<uego::DesignatorHint> &hints,
              const LogLoading &loading = {});

// The designators of the user's regional settings, for logs written on this machine.
std::vector<uego::DesignatorHint> regionalDesignatorHints();

class LogReviewWindow : public QWidget
{
    Q_OBJECT

public:
    // `monitor`: the live monitor's window, where the review is opened from it (nullptr: the
    // review alone). Beside the monitor, the reading yields to its window's thread.
    explicit LogReviewWindow(const QString &path, QWidget *monitor = nullptr);
    ~LogReviewWindow() override;

    // Opens a review of `path` in a window of its own, deleted when closed, beside the
    // monitor's window `monitor` where the screen has room (nullptr: the review alone, in the
    // middle of the screen). A review opened beside the monitor does not keep the program
    // running once the monitor is closed. The window shows once the file has been read as a
    // log (or when reading takes a while); a file that is no log shows no window but a message
    // box naming the file and the cause, over the monitor's window, and the review window
    // closes with the box.
    static LogReviewWindow *open(const QString &path, QWidget *monitor);

    LogPlot *plot() const { return m_plot; }
    bool loaded() const { return m_data != nullptr; }
    // Read, and a data log (perhaps with lines skipped).
    bool readable() const { return m_data && m_data->readable; }
    // Why the file cannot be read, or which of its lines could not; empty when all could.
    QString problemText() const { return m_data ? fromCore(m_data->problem) : QString(); }
    // The text of a summary field by its name ("records", "mean", ...), of the first run or of
    // the second (run 1) when one is compared.
    QString summaryValue(const QString &name, int run = 0) const;

    // Reads `path` on the thread pool as a second run to compare with the first (at once, beside
    // the first while that is still being read).
    void compareWith(const QString &path);
    bool comparing() const { return m_compared != nullptr; }
    BandBar *bandBar(int run) const { return m_bands[run]; }
    // The fuel to judge the run by (petrol until chosen), as if the user had chosen it.
    void setFuel(uego::FuelChoice fuel);

signals:
    void loadFinished();
    void compareFinished(); // the second run was read (or could not be)

private:
    void startLoading(const QString &path);
    void onLoaded(std::shared_ptr<const uego::LogReviewData> review);
    void reportUnreadable();
    void refreshSummary();
    // A fuel picked in the list: Other asks for its ratio (and Cancel goes back).
    void onFuelPicked(int index);
    void askOtherRatio();
    void chooseCompared();
    void onComparedLoaded(std::shared_ptr<const uego::LogReviewData> review);
    void fillMarkChoices();
    void refreshAlignment();
    void exportPicture();
    void savePicture(const QString &target);
    bool canExport() const;
    void placeOnScreen(const QWidget *monitor);

    QString m_path;
    bool m_showWhenRead = false;
    QPointer<QWidget> m_reportTo; // the message box's parent: the monitor's window, if any
    LogPlot *m_plot = nullptr;
    QLabel *m_readout = nullptr;
    QLabel *m_problem = nullptr;
    QComboBox *m_fuel = nullptr; // the fuel table's, by their rows
    uego::FuelChoice m_chosenFuel;
    QDoubleSpinBox *m_margin = nullptr;
    QPushButton *m_wholeRun = nullptr;
    QPushButton *m_export = nullptr;
    QPushButton *m_compare = nullptr;
    QComboBox *m_alignment = nullptr;
    QComboBox *m_marks[2] = {nullptr, nullptr};
    QLabel *m_runNames[2] = {nullptr, nullptr};
    BandBar *m_bands[2] = {nullptr, nullptr};
    std::vector<QWidget *> m_comparedOnly; // the alignment's controls
    std::map<QString, QLabel *> m_summary[2];
    std::shared_ptr<const uego::LogReviewData> m_data;
    std::shared_ptr<const uego::LogReviewData> m_compared;
    // A second run read before the first (both are read side by side): shown with the first.
    std::shared_ptr<const uego::LogReviewData> m_comparedEarly;
    bool m_readingCompared = false; // one second log at a time
    bool m_saving = false;          // a picture is being written
    bool m_yields = false;          // work in the background yields: the monitor runs beside
};
