// A data log written in the user's locale and reviewed again, in a locale whose morning and
// afternoon designators are not ASCII (this test's LC_ALL, Greek: "π.μ." and "μ.μ."). The log
// holds them in the machine's 8-bit text; the review shows them as the locale writes them.
#include "DataLog.h"
#include "Fakes.h"
#include "QtRegionalSettings.h"
#include "TempFolder.h"
#include "review/LogReviewWindow.h"

#include <QLabel>
#include <QLocale>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// Writes a two-record log through a DataLog whose time the test sets, then loads the file in a
// LogReviewWindow and reads the summary labels back. Control runs one way: the regional settings
// go into the log, the log writes the file, and the review gets nothing but its path. The log must
// be stopped before the review opens the file. The times, 9:05:08 and 14:05:09, lie on either side
// of noon, so both designators are used.
class SetClock : public uego::TimeSource
{
public:
    uego::TimeOfDay now() const override { return time; }
    uego::TimeOfDay time{9, 5, 8};
};

bool isAscii(const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() >= 0x80)
            return false;
    }
    return true;
}

TEST(RegionalLog, NonAsciiDesignatorsShowInTheReviewAsWritten)
{
    const QLocale locale = QLocale::system();
    // With ASCII designators the later checks would pass without testing the 8-bit text, so such a
    // locale fails here.
    ASSERT_FALSE(isAscii(locale.pmText()))
        << "run in a locale whose designators are not ASCII; this one has "
        << locale.pmText().toStdString();
    const uego::RegionalSettings regional = uego::readSystemRegionalSettings();
    ASSERT_FALSE(regional.twentyFourHour) << "a locale with a 12-hour clock";

    const uego::test::TempFolder folder;
    const std::string path = folder / "run1.txt";
    uego::test::FakeView dialogs;
    SetClock clock;
    uego::DataLog log(dialogs, clock, regional);
    log.start();
    log.create(path);
    ASSERT_TRUE(uego::test::writeRecord(log, "14.7"));
    clock.time = {14, 5, 9};
    ASSERT_TRUE(uego::test::writeRecord(log, "14.8"));
    log.stop();
    ASSERT_TRUE(dialogs.errorReports.empty());

    LogReviewWindow review(QString::fromStdString(path));
    // wait() needs an emission that comes after it is called, so loadFinished has to arrive
    // through the event loop, not during construction.
    QSignalSpy finished(&review, &LogReviewWindow::loadFinished);
    ASSERT_TRUE(finished.wait(10000));
    const auto shown = [&review](const char *name) {
        return review.findChild<QLabel *>(QStringLiteral("Summary_") + QLatin1String(name))->text();
    };
    const QString start = shown("start");
    const QString end = shown("end");
    EXPECT_TRUE(start.contains(locale.amText())) << start.toStdString();
    EXPECT_TRUE(start.contains(QStringLiteral("9")) && start.contains(QStringLiteral("05")) &&
                start.contains(QStringLiteral("08")))
        << start.toStdString();
    EXPECT_TRUE(end.contains(locale.pmText())) << end.toStdString();
    EXPECT_TRUE(end.contains(QStringLiteral("2")) && end.contains(QStringLiteral("09")))
        << end.toStdString();
    for (const QString &text : {start, end})
        EXPECT_FALSE(text.contains(QChar::ReplacementCharacter)) << text.toStdString();
    EXPECT_EQ(shown("records"), QStringLiteral("2"));
    // From 9:05:08 to 14:05:09 is 5:00:01; read without its designator, 2:05:09 would come before
    // the start.
    EXPECT_EQ(shown("duration"), QStringLiteral("5:00:01")) << "morning and afternoon told apart";
    EXPECT_EQ(shown("skipped_lines"), QStringLiteral("0"));
}

} // namespace
