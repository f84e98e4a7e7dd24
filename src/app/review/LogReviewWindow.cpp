#include "LogReviewWindow.h"

#include "BackgroundTask.h"
#include "BandBar.h"
#include "CoreText.h"
#include "LogPlot.h"
#include "LogReviewFile.h"
#include "OtherFuelDialog.h"
#include "PictureFile.h"
#include "QtRegionalSettings.h"
#include "platform/FileErrors.h"
#include "review/WindowPlacement.h"

#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>
#include <thread>

namespace {

// The summary's fields the window shows as figures; fuel and margin are chosen beside them.
bool shownAsFigure(const std::string &name)
{
    return name != "fuel" && name != "margin";
}

QString captionOf(const std::string &name)
{
    QString caption = fromCore(name);
    caption[0] = caption[0].toUpper();
    return caption + QLatin1Char(':');
}

// A message fit for a label of sensible width: any word longer than `longest` characters (a
// long path or file name, which no line break can split) is cut in the middle.
QString shortenedWords(const QString &message, qsizetype longest = 48)
{
    QStringList words = message.split(QLatin1Char(' '));
    for (QString &word : words) {
        if (word.size() <= longest)
            continue;
        qsizetype head = longest / 2;
        qsizetype tail = longest - head - 1;
        // Never between the two halves of a character outside the basic plane.
        if (word[head - 1].isHighSurrogate())
            --head;
        if (word[word.size() - tail].isLowSurrogate())
            --tail;
        word = word.left(head) + QChar(0x2026) + word.right(tail);
    }
    return words.join(QLatin1Char(' '));
}

// How long a review may take to read before its window shows, saying that it reads.
constexpr int kShowWhileReadingMs = 300;

} // namespace

std::vector<uego::DesignatorHint> regionalDesignatorHints()
{
    const QLocale locale = QLocale::system();
    return {{toCore(locale.amText()), toCore(locale.pmText())}};
}

std::shared_ptr<const uego::LogReviewData>
loadLogReview(const QString &path, const std::vector<uego::DesignatorHint> &hints,
              const LogLoading &loading)
{
    const QFileInfo info(path);
    const std::string name = toCore(info.fileName());
    const auto refused = [&name](std::string problem) {
        auto data = std::make_shared<uego::LogReviewData>();
        data->fileName = name;
        data->problem = std::move(problem);
        return data;
    };
    // A week at the fast rate is under 200 MB; anything far larger (a film dropped on the
    // window) or not a file at all (a device, a folder) is read no further.
    constexpr qint64 kLargestLog = 512LL * 1024 * 1024;
    const std::string tooLarge = toCore(path) + " is not a data log: it is larger than 512 MB";
    if (info.exists() && !info.isFile())
        return refused(toCore(path) + " is not a data log: it is not a file");
    if (info.size() > kLargestLog)
        return refused(tooLarge);
    // A long log is read on two cores, its halves side by side, where the machine has two
    // and nothing else is being read beside it.
    constexpr qint64 kTwoPartsFrom = 4 * 1024 * 1024;
    uego::LogFileReading how;
    how.fileName = name;
    how.hints = hints;
    how.forPlot = loading.forPlot;
    how.twoParts =
        loading.alone && info.size() >= kTwoPartsFrom && std::thread::hardware_concurrency() > 1;
    how.yields = loading.yields;
    how.largest = static_cast<std::uint64_t>(kLargestLog);
    uego::LogFileReview read = uego::readLogFile(
        toCore(path), static_cast<std::uint64_t>(std::max<qint64>(info.size(), 0)), how);
    if (read.error != 0)
        return refused("cannot read " + toCore(path) + ": " +
                       uego::platform::describeFileError(read.error).cause);
    if (read.tooLarge)
        return refused(tooLarge);
    return std::make_shared<const uego::LogReviewData>(std::move(read.data));
}

LogReviewWindow::LogReviewWindow(const QString &path, QWidget *monitor)
    : QWidget(nullptr, Qt::Window), m_path(path), m_reportTo(monitor), m_yields(monitor != nullptr)
{
    // The log first: it is read while the window is being made.
    startLoading(path);
    setObjectName(QStringLiteral("LogReview"));
    setWindowTitle(QStringLiteral("%1 - Log Review").arg(QFileInfo(path).fileName()));

    m_plot = new LogPlot(this);
    m_readout = new QLabel(this);
    m_readout->setObjectName(QStringLiteral("CursorReadout"));
    m_readout->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_problem = new QLabel(QStringLiteral("Reading %1 ...").arg(QFileInfo(path).fileName()), this);
    m_problem->setObjectName(QStringLiteral("LogProblem"));
    m_problem->setWordWrap(true);

    m_wholeRun = new QPushButton(QStringLiteral("Whole Run"), this);
    m_wholeRun->setObjectName(QStringLiteral("WholeRun"));
    m_wholeRun->setToolTip(QStringLiteral("Show the whole run (Home)"));
    m_export = new QPushButton(QStringLiteral("Export PNG..."), this);
    m_export->setObjectName(QStringLiteral("ExportPicture"));
    m_compare = new QPushButton(QStringLiteral("Compare With..."), this);
    m_compare->setObjectName(QStringLiteral("CompareWith"));
    m_compare->setToolTip(
        QStringLiteral("Draw a second log over this one ([ and ] step from mark to mark)"));
    auto *hint = new QLabel(
        QStringLiteral("Wheel: zoom   Drag: pan   Right-drag: zoom to a box   [ ]: marks"), this);
    hint->setEnabled(false);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_wholeRun);
    buttons->addWidget(m_export);
    buttons->addWidget(m_compare);
    buttons->addStretch(1);

    auto *left = new QVBoxLayout;
    left->addLayout(buttons);
    left->addWidget(m_plot, 1);
    // The cursor's reading, and how to move about, on one line below the plot.
    auto *readoutLine = new QHBoxLayout;
    readoutLine->addWidget(m_readout, 1);
    readoutLine->addWidget(hint);
    left->addLayout(readoutLine);
    left->addWidget(m_problem);

    m_fuel = new QComboBox(this);
    m_fuel->setObjectName(QStringLiteral("ReviewFuel"));
    for (const uego::FuelFacts &fuel : uego::kFuels)
        m_fuel->addItem(QString::fromUtf8(fuel.menuCaption));
    m_margin = new QDoubleSpinBox(this);
    m_margin->setObjectName(QStringLiteral("ReviewMargin"));
    m_margin->setRange(0.0, 50.0);
    m_margin->setDecimals(1);
    m_margin->setSingleStep(1.0);
    m_margin->setValue(5.0);
    m_margin->setSuffix(QStringLiteral(" %"));

    // The summary: a column of figures for each run, the second shown once one is compared.
    auto *summary = new QGridLayout;
    int row = 0;
    summary->addWidget(new QLabel(QStringLiteral("Fuel:"), this), row, 0);
    summary->addWidget(m_fuel, row++, 1, 1, 2);
    summary->addWidget(new QLabel(QStringLiteral("Lean/rich margin:"), this), row, 0);
    summary->addWidget(m_margin, row++, 1, 1, 2);
    for (int run = 0; run < 2; ++run) {
        m_runNames[run] = new QLabel(this);
        m_runNames[run]->setObjectName(QStringLiteral("SummaryFile%1").arg(run + 1));
        m_runNames[run]->setStyleSheet(
            QStringLiteral("color: %1; font-weight: bold").arg(runColour(run).name()));
        m_runNames[run]->setVisible(false);
        summary->addWidget(m_runNames[run], row, run + 1);
    }
    ++row;
    for (const auto &[name, value] : uego::summaryFields(uego::LogSummary{}, ".")) {
        if (!shownAsFigure(name))
            continue;
        summary->addWidget(new QLabel(captionOf(name), this), row, 0);
        for (int run = 0; run < 2; ++run) {
            auto *label = new QLabel(QStringLiteral("-"), this);
            label->setObjectName(
                (run == 0 ? QStringLiteral("Summary_") : QStringLiteral("Summary2_")) +
                fromCore(name).replace(QLatin1Char(' '), QLatin1Char('_')));
            label->setTextInteractionFlags(Qt::TextSelectableByMouse);
            label->setVisible(run == 0);
            summary->addWidget(label, row, run + 1);
            m_summary[run][fromCore(name)] = label;
        }
        ++row;
    }
    summary->addWidget(new QLabel(QStringLiteral("Bands:"), this), row, 0);
    for (int run = 0; run < 2; ++run) {
        m_bands[run] = new BandBar(this);
        m_bands[run]->setObjectName(QStringLiteral("BandBar%1").arg(run + 1));
        m_bands[run]->setVisible(run == 0);
        summary->addWidget(m_bands[run], row, run + 1);
    }
    ++row;
    m_alignment = new QComboBox(this);
    m_alignment->setObjectName(QStringLiteral("ReviewAlignment"));
    m_alignment->addItem(QStringLiteral("At their starts"));
    m_alignment->addItem(QStringLiteral("At a mark of each"));
    m_alignment->setEnabled(false);
    // Shown with a second run: nothing to align before.
    auto *align = new QLabel(QStringLiteral("Align:"), this);
    summary->addWidget(align, row, 0);
    summary->addWidget(m_alignment, row++, 1, 1, 2);
    auto *marks = new QLabel(QStringLiteral("Marks:"), this);
    summary->addWidget(marks, row, 0);
    for (int run = 0; run < 2; ++run) {
        m_marks[run] = new QComboBox(this);
        m_marks[run]->setObjectName(QStringLiteral("AlignMark%1").arg(run + 1));
        m_marks[run]->setEnabled(false);
        summary->addWidget(m_marks[run], row, run + 1);
    }
    ++row;
    m_comparedOnly = {align, m_alignment, marks, m_marks[0], m_marks[1]};
    for (QWidget *widget : m_comparedOnly)
        widget->setVisible(false);
    auto *right = new QVBoxLayout;
    right->addLayout(summary);
    right->addStretch(1);

    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(right);

    connect(m_wholeRun, &QPushButton::clicked, m_plot, &LogPlot::showWholeRun);
    connect(m_export, &QPushButton::clicked, this, &LogReviewWindow::exportPicture);
    connect(m_compare, &QPushButton::clicked, this, &LogReviewWindow::chooseCompared);
    connect(m_alignment, &QComboBox::currentIndexChanged, this, &LogReviewWindow::refreshAlignment);
    for (QComboBox *choice : m_marks)
        connect(choice, &QComboBox::currentIndexChanged, this, &LogReviewWindow::refreshAlignment);
    connect(m_plot, &LogPlot::cursorMoved, m_readout, &QLabel::setText);
    connect(m_fuel, &QComboBox::currentIndexChanged, this, &LogReviewWindow::onFuelPicked);
    // Other picked again: another ratio.
    connect(m_fuel, &QComboBox::activated, this, [this](int index) {
        if (static_cast<uego::Fuel>(index) == uego::Fuel::Other &&
            m_chosenFuel == uego::Fuel::Other)
            askOtherRatio();
    });
    connect(m_margin, &QDoubleSpinBox::valueChanged, this, &LogReviewWindow::refreshSummary);
    m_export->setEnabled(false);
    m_compare->setEnabled(false);
}

LogReviewWindow::~LogReviewWindow() = default;

LogReviewWindow *LogReviewWindow::open(const QString &path, QWidget *monitor)
{
    auto *window = new LogReviewWindow(path, monitor);
    window->setAttribute(Qt::WA_DeleteOnClose);
    // Beside the monitor, the review does not keep the program running once it is closed.
    window->setAttribute(Qt::WA_QuitOnClose, monitor == nullptr);
    window->placeOnScreen(monitor);
    // Shown once read, unless the file is no log; a long read shows it at once to say so.
    window->m_showWhenRead = true;
    QTimer::singleShot(kShowWhileReadingMs, window, [window] {
        if (!window->loaded())
            window->show();
    });
    return window;
}

void LogReviewWindow::placeOnScreen(const QWidget *monitor)
{
    const QScreen *screen = monitor != nullptr ? monitor->screen() : this->screen();
    if (screen == nullptr)
        return;
    const QRect available = screen->availableGeometry();
    // Wide enough for the plot and the summary, within the screen (as far as its controls
    // allow).
    const QSize size =
        QSize(960, 520).boundedTo(available.size() * 9 / 10).expandedTo(minimumSizeHint());
    resize(size);
    // The window manager's frame is not known before the window shows: the monitor's is taken
    // for it.
    std::optional<QRect> beside;
    QSize frame = size;
    if (monitor != nullptr && monitor->isVisible()) {
        beside = monitor->frameGeometry();
        frame += monitor->frameGeometry().size() - monitor->geometry().size();
    }
    move(placeBeside(available, frame, beside));
}

QString LogReviewWindow::summaryValue(const QString &name, int run) const
{
    const std::map<QString, QLabel *> &labels = m_summary[run == 0 ? 0 : 1];
    const auto found = labels.find(name);
    return found == labels.end() ? QString() : found->second->text();
}

void LogReviewWindow::startLoading(const QString &path)
{
    // Read on the thread pool; a window closed meanwhile does not wait, and the read's result
    // goes with the work.
    const std::vector<uego::DesignatorHint> hints = regionalDesignatorHints();
    const LogLoading loading{true, true, m_yields};
    runInBackground(
        this, [path, hints, loading] { return loadLogReview(path, hints, loading); },
        [this](std::shared_ptr<const uego::LogReviewData> review) { onLoaded(std::move(review)); },
        m_yields);
}

void LogReviewWindow::onLoaded(std::shared_ptr<const uego::LogReviewData> review)
{
    m_data = std::move(review);
    if (!m_data->readable) {
        reportUnreadable();
        emit loadFinished();
        return;
    }
    if (m_showWhenRead)
        show();
    m_plot->setData(m_data);
    m_problem->setText(shortenedWords(fromCore(m_data->problem)));
    m_problem->setVisible(!m_data->problem.empty());
    if (m_data->contents.lastLineCut)
        m_problem->setText(
            m_problem->text() + (m_data->problem.empty() ? QString() : QStringLiteral("\n")) +
            QStringLiteral("The last line is unfinished: the log is still being written."));
    m_problem->setVisible(!m_problem->text().isEmpty());
    m_export->setEnabled(canExport());
    m_compare->setEnabled(!m_readingCompared);
    refreshSummary();
    emit loadFinished();
    if (m_comparedEarly)
        onComparedLoaded(std::move(m_comparedEarly));
}

void LogReviewWindow::reportUnreadable()
{
    // No plot for a file that is no log: the window goes, and a message box says why.
    hide();
    QString message = shortenedWords(fromCore(m_data->problem));
    if (!message.endsWith(QLatin1Char('.')))
        message += QLatin1Char('.');
    auto *box = new QMessageBox(QMessageBox::Warning, shortenedWords(windowTitle()), message,
                                QMessageBox::Ok, m_reportTo.data());
    box->setObjectName(QStringLiteral("LogReviewRefused"));
    box->setTextFormat(Qt::PlainText); // a file name is never read as markup
    box->setAttribute(Qt::WA_DeleteOnClose);
    // Gone with the box: closed by the user, or with the window it stood over.
    connect(box, &QObject::destroyed, this, &QWidget::close);
    box->open();
}

void LogReviewWindow::setFuel(uego::FuelChoice fuel)
{
    m_chosenFuel = fuel;
    if (fuel == uego::Fuel::Other)
        m_fuel->setItemText(
            static_cast<int>(fuel.fuel),
            fromCore(uego::fuelCaption(fuel, toCore(QLocale::system().decimalPoint()))));
    if (m_fuel->currentIndex() == static_cast<int>(fuel.fuel))
        refreshSummary();
    else
        m_fuel->setCurrentIndex(static_cast<int>(fuel.fuel));
}

void LogReviewWindow::onFuelPicked(int index)
{
    const auto fuel = static_cast<uego::Fuel>(index);
    if (fuel != uego::Fuel::Other) {
        m_chosenFuel = fuel;
    } else if (m_chosenFuel != uego::Fuel::Other) {
        // "Other…" picked: the fuel stays until a ratio is given.
        m_fuel->setCurrentIndex(static_cast<int>(m_chosenFuel.fuel));
        askOtherRatio();
        return;
    }
    refreshSummary();
}

void LogReviewWindow::askOtherRatio()
{
    auto *dialog =
        new OtherFuelDialog(this, m_chosenFuel, toCore(QLocale::system().decimalPoint()));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &OtherFuelDialog::ratioChosen, this,
            [this](double ratio) { setFuel(uego::FuelChoice::other(ratio)); });
    dialog->open();
}

void LogReviewWindow::refreshSummary()
{
    const uego::FuelChoice fuel = m_chosenFuel;
    m_plot->setFuel(fuel, m_margin->value());
    const std::string decimalSymbol = toCore(QLocale::system().decimalPoint());
    const uego::LogReviewData *runs[2] = {m_data.get(), m_compared.get()};
    for (int run = 0; run < 2; ++run) {
        const uego::LogReviewData *review = runs[run];
        if (review == nullptr || !review->readable)
            continue;
        const uego::LogSummary summary = uego::summarizeReview(*review, fuel, m_margin->value());
        for (const auto &[name, value] : uego::summaryFields(summary, decimalSymbol)) {
            const auto found = m_summary[run].find(fromCore(name));
            if (found != m_summary[run].end())
                found->second->setText(fromCore(value));
        }
        const uego::BandShares shares = uego::bandShares(review->tally, fuel);
        m_bands[run]->setShares(shares, fromCore(uego::bandSharesText(shares, decimalSymbol)));
    }
}

void LogReviewWindow::chooseCompared()
{
    // Modal to the review window, returning at once: the second log is read once chosen.
    auto *dialog = new QFileDialog(this, QStringLiteral("Compare With"));
    dialog->setObjectName(QStringLiteral("CompareDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setNameFilters(
        {QStringLiteral("Data logs (*.csv *.txt)"), QStringLiteral("All files (*)")});
    dialog->setDirectory(QFileInfo(m_path).absolutePath());
    connect(dialog, &QFileDialog::fileSelected, this, &LogReviewWindow::compareWith);
    dialog->open();
}

void LogReviewWindow::compareWith(const QString &path)
{
    m_readingCompared = true;
    m_compare->setEnabled(false);
    m_problem->setText(QStringLiteral("Reading %1 ...").arg(QFileInfo(path).fileName()));
    m_problem->setVisible(true);
    const std::vector<uego::DesignatorHint> hints = regionalDesignatorHints();
    // Beside the first run while that is still being read, each on a core of its own.
    const LogLoading loading{true, m_data != nullptr, m_yields};
    runInBackground(
        this, [path, hints, loading] { return loadLogReview(path, hints, loading); },
        [this](std::shared_ptr<const uego::LogReviewData> review) {
            onComparedLoaded(std::move(review));
        },
        m_yields);
}

void LogReviewWindow::onComparedLoaded(std::shared_ptr<const uego::LogReviewData> review)
{
    if (!m_data) {
        m_comparedEarly = std::move(review);
        return;
    }
    m_readingCompared = false;
    m_compare->setEnabled(true);
    if (!review->readable) {
        // The first run stays as it was; the message says why the second is not drawn.
        m_problem->setText(shortenedWords(fromCore(review->problem)));
        m_problem->setVisible(true);
        emit compareFinished();
        return;
    }
    m_compared = std::move(review);
    m_problem->setText(shortenedWords(fromCore(m_compared->problem)));
    m_problem->setVisible(!m_compared->problem.empty());
    const QString names[2] = {fromCore(m_data->fileName), fromCore(m_compared->fileName)};
    for (int run = 0; run < 2; ++run) {
        m_runNames[run]->setText(shortenedWords(names[run], 24));
        m_runNames[run]->setToolTip(names[run]);
        m_runNames[run]->setVisible(true);
        m_bands[run]->setVisible(true);
        for (const auto &[name, label] : m_summary[run])
            label->setVisible(true);
    }
    for (QWidget *widget : m_comparedOnly)
        widget->setVisible(true);
    setWindowTitle(QStringLiteral("%1 and %2 - Log Review").arg(names[0], names[1]));
    fillMarkChoices();
    refreshAlignment();
    refreshSummary();
    m_export->setEnabled(canExport());
    emit compareFinished();
}

void LogReviewWindow::fillMarkChoices()
{
    const uego::LogReviewData *runs[2] = {m_data.get(), m_compared.get()};
    for (int run = 0; run < 2; ++run) {
        const QSignalBlocker quiet(m_marks[run]);
        m_marks[run]->clear();
        for (const uego::RunMark &mark : runs[run]->marks)
            m_marks[run]->addItem(
                QStringLiteral("%1  %2").arg(
                    fromCore(uego::markLabel(mark.number)),
                    fromCore(uego::timeOnAxisText(mark.time, runs[run]->contents.format))),
                mark.number);
    }
    // At a mark of each only where each run has one.
    const bool marks = m_marks[0]->count() > 0 && m_marks[1]->count() > 0;
    const QSignalBlocker quiet(m_alignment);
    m_alignment->setEnabled(marks);
    if (!marks)
        m_alignment->setCurrentIndex(0);
}

void LogReviewWindow::refreshAlignment()
{
    if (!m_compared)
        return;
    uego::RunAlignment alignment;
    alignment.atMarks = m_alignment->currentIndex() == 1;
    for (QComboBox *marks : m_marks)
        marks->setEnabled(alignment.atMarks);
    alignment.firstMark = m_marks[0]->currentData().toInt();
    alignment.secondMark = m_marks[1]->currentData().toInt();
    const std::optional<double> offset = uego::alignmentOffset(
        m_data->whole, m_data->marks, m_compared->whole, m_compared->marks, alignment);
    const std::optional<double> starts = uego::alignmentOffset(
        m_data->whole, m_data->marks, m_compared->whole, m_compared->marks, {});
    m_plot->setCompared(m_compared, offset.value_or(*starts));
}

void LogReviewWindow::exportPicture()
{
    // Modal to the review window, returning at once: the picture is written once a name is
    // confirmed.
    auto *dialog = new QFileDialog(this, QStringLiteral("Export Plot"));
    dialog->setObjectName(QStringLiteral("ExportPlotDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setDefaultSuffix(QStringLiteral("png"));
    dialog->setNameFilter(QStringLiteral("PNG pictures (*.png)"));
    const QFileInfo log(m_path);
    dialog->setDirectory(log.absolutePath());
    dialog->selectFile(log.completeBaseName() + QStringLiteral(".png"));
    connect(dialog, &QFileDialog::fileSelected, this, &LogReviewWindow::savePicture);
    dialog->open();
}

void LogReviewWindow::savePicture(const QString &target)
{
    // One picture at a time: Export stays disabled until this one is written.
    if (m_saving)
        return;
    m_saving = true;
    m_export->setEnabled(false);
    // The picture as shown, with a title naming the log and the fuel; written on the thread
    // pool. A window closed meanwhile does not wait: the picture is still written.
    const QImage picture = m_plot->picture({}, pictureTitle(m_plot->view()));
    runInBackground(
        this, [picture, target] { return writePicture(picture, target, "png"); },
        [this, target](const QString &cause) {
            m_saving = false;
            m_export->setEnabled(canExport());
            m_problem->setText(shortenedWords(
                cause.isEmpty() ? QStringLiteral("Saved %1").arg(target)
                                : QStringLiteral("Could not write %1: %2").arg(target, cause)));
            m_problem->setVisible(true);
        });
}

bool LogReviewWindow::canExport() const
{
    return m_data && m_data->readable && !m_plot->view().panels.empty() && !m_saving;
}
