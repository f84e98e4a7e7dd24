#include "LogReviewWindow.h"

#include "BackgroundTask.h"
#include "CoreText.h"
#include "LogPlot.h"
#include "OtherFuelDialog.h"
#include "PictureFile.h"
#include "QtRegionalSettings.h"
#include "platform/FileErrors.h"
#include "platform/InputFile.h"
#include "platform/LocalText.h"
#include "review/WindowPlacement.h"

#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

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
loadLogReview(const QString &path, const std::vector<uego::DesignatorHint> &hints, bool forPlot)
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
    if (info.exists() && !info.isFile())
        return refused(toCore(path) + " is not a data log: it is not a file");
    if (info.size() > kLargestLog)
        return refused(toCore(path) + " is not a data log: it is larger than 512 MB");
    std::string text;
    bool tooLarge = false;
    if (const int error = uego::platform::readWholeFile(toCore(path), kLargestLog, text, tooLarge))
        return refused("cannot read " + toCore(path) + ": " +
                       uego::platform::describeFileError(error).cause);
    if (tooLarge)
        return refused(toCore(path) + " is not a data log: it is larger than 512 MB");
    // The log's bytes are the machine's 8-bit text: read as UTF-8 from here on.
    uego::platform::utf8FromLocalText(text);
    return std::make_shared<const uego::LogReviewData>(
        uego::reviewLogText(text, name, hints, forPlot));
}

LogReviewWindow::LogReviewWindow(const QString &path, QWidget *parent)
    : QWidget(parent, Qt::Window), m_path(path)
{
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
    auto *hint =
        new QLabel(QStringLiteral("Wheel: zoom   Drag: pan   Right-drag: zoom to a box"), this);
    hint->setEnabled(false);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_wholeRun);
    buttons->addWidget(m_export);
    buttons->addSpacing(12);
    buttons->addWidget(hint);
    buttons->addStretch(1);

    auto *left = new QVBoxLayout;
    left->addLayout(buttons);
    left->addWidget(m_plot, 1);
    left->addWidget(m_readout);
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

    auto *summary = new QFormLayout;
    summary->addRow(QStringLiteral("Fuel:"), m_fuel);
    summary->addRow(QStringLiteral("Lean/rich margin:"), m_margin);
    for (const auto &[name, value] : uego::summaryFields(uego::LogSummary{}, ".")) {
        if (!shownAsFigure(name))
            continue;
        auto *label = new QLabel(QStringLiteral("-"), this);
        label->setObjectName(QStringLiteral("Summary_") +
                             fromCore(name).replace(QLatin1Char(' '), QLatin1Char('_')));
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        summary->addRow(captionOf(name), label);
        m_summary[fromCore(name)] = label;
    }
    auto *right = new QVBoxLayout;
    right->addLayout(summary);
    right->addStretch(1);

    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(right);

    connect(m_wholeRun, &QPushButton::clicked, m_plot, &LogPlot::showWholeRun);
    connect(m_export, &QPushButton::clicked, this, &LogReviewWindow::exportPicture);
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
    startLoading(path);
}

LogReviewWindow::~LogReviewWindow() = default;

LogReviewWindow *LogReviewWindow::open(const QString &path, QWidget *monitor)
{
    auto *window = new LogReviewWindow(path);
    window->setAttribute(Qt::WA_DeleteOnClose);
    // Beside the monitor, the review does not keep the program running once it is closed.
    window->setAttribute(Qt::WA_QuitOnClose, monitor == nullptr);
    window->m_reportTo = monitor;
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

QString LogReviewWindow::summaryValue(const QString &name) const
{
    const auto found = m_summary.find(name);
    return found == m_summary.end() ? QString() : found->second->text();
}

void LogReviewWindow::startLoading(const QString &path)
{
    // Read on the thread pool; a window closed meanwhile does not wait, and the read's result
    // goes with the work.
    const std::vector<uego::DesignatorHint> hints = regionalDesignatorHints();
    runInBackground(
        this, [path, hints] { return loadLogReview(path, hints); },
        [this](std::shared_ptr<const uego::LogReviewData> review) { onLoaded(std::move(review)); });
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
    refreshSummary();
    emit loadFinished();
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
    if (!m_data || !m_data->readable)
        return;
    const uego::LogSummary summary =
        uego::summarizeLog(m_data->contents, m_data->timeline, fuel, m_margin->value());
    const std::string decimalSymbol = toCore(QLocale::system().decimalPoint());
    for (const auto &[name, value] : uego::summaryFields(summary, decimalSymbol)) {
        const auto found = m_summary.find(fromCore(name));
        if (found != m_summary.end())
            found->second->setText(fromCore(value));
    }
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
    return m_data && m_data->readable && !m_data->series.empty() && !m_saving;
}
