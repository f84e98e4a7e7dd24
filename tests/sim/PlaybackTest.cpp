/*
 * Follows a datalog from its text to the frames on the line: parseDataLog turns lines into records
 * and a list of bad line numbers, schedulePlayback turns records into timed steps, and
 * PlaybackScenario sends those steps as frames. The first tests take one stage at a time, while
 * the later ones write a file and reach the scenario through parseOptions and makeScenario. The
 * scheduling tests also get their records from text, so a change in the parser can fail them too.
 * How long a mixture lasted is found by counting its frames, at four byte times apiece.
 */
#include "DataLogReader.h"
#include "Scenario.h"
#include "SimOptions.h"
#include "SimTestSupport.h"
#include "TempFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>

namespace uego::sim {
namespace {

using test::kSecondsPerByte;

// The number of decimals tells the two units apart. One decimal is an air/fuel ratio and is
// multiplied by ten, so 14.7 gives 147. Two decimals are a lambda and are multiplied by 147 and
// rounded, so 0.85 gives 124.95 and then 125. Lambda 1.73 gives 254.31, which would land on 254
// and is moved to 253.
TEST(SimPlayback, ReadingTextGivesTheMixtureByte)
{
    const struct
    {
        const char *text;
        int mixture; // -1: not a reading
    } cases[] = {
        {"14.7", 147},
        {"14,7", 147},
        {"9.8", 98},
        {"25.5", 255},
        {" 14.7\r", 147},
        {"1.00", 147},
        {"1,00", 147},
        {"0.85", 125},
        {"0,68", 100},
        {"1.73", 253},
        {"14\u066B7", 147},
        {"1\u066B00", 147}, // the Arabic decimal separator
        {"25.4", 253},      // 254 would be the warm-up code (so would lambda 1.73)
        {"", -1},
        {"14", -1},
        {"14.", -1},
        {".7", -1},
        {"14.7.1", -1},
        {"1.005", -1},
        {"-1.0", -1},
        {"26.0", -1},
        {"a.b", -1},
        {"1 4.7", -1},
        {"14 7", -1},
        {"14;7", -1},
        {"14\xD9"
         "7",
         -1},
        {"14\xD9", -1},
        {"14\u066B", -1},
    };
    for (const auto &c : cases) {
        const DataLog log = parseDataLog(std::string("10:00:00,") + c.text + "\r\n");
        if (c.mixture < 0) {
            EXPECT_TRUE(log.records.empty()) << '"' << c.text << '"';
            // A refused reading must also be reported, by its line number counted from 1, and not
            // just dropped.
            EXPECT_EQ(log.badLines, std::vector<int>({1})) << '"' << c.text << '"';
        } else {
            // An assertion and not an expectation, since records[0] below must not be reached with
            // an empty list.
            ASSERT_EQ(log.records.size(), 1u) << '"' << c.text << '"';
            EXPECT_EQ(log.records[0].mixture, c.mixture) << '"' << c.text << '"';
        }
    }
}

TEST(SimPlayback, LogWithBothDecimalSymbolsAndBadLines)
{
    const std::string text = "Brolin UEGO datalog\r\n"
                             "Time,AFR/LAMBDA\r\n"
                             "14:05:09,14.7\r\n"
                             "14:05:09,14,6\r\n"   // comma as decimal symbol
                             "garbage\r\n"         // line 5
                             "14:05:10,1.00\r\n"   // lambda
                             "14:05:10,\r\n"       // line 7: no reading
                             "14:05:10,0,85\n"     // LF only
                             "2:05:11 PM,15.0\r\n" // a designator
                             "\r\n"
                             "99:05:10,14.7\r\n"; // line 11: no time
    const DataLog log = parseDataLog(text);
    ASSERT_EQ(log.records.size(), 5u);
    const int mixtures[] = {147, 146, 147, 125, 150};
    const int lines[] = {3, 4, 6, 8, 9};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(log.records[i].mixture, mixtures[i]) << i;
        EXPECT_EQ(log.records[i].line, lines[i]) << i;
    }
    EXPECT_EQ(log.badLines, std::vector<int>({5, 7, 11}));

    // Neither an empty text nor a log with nothing but its headings is an error to the parser. It
    // is makeScenario that refuses a log without records.
    EXPECT_TRUE(parseDataLog("").records.empty());
    EXPECT_TRUE(parseDataLog("Brolin UEGO datalog\r\nTime,AFR/LAMBDA\r\n").badLines.empty());
}

// The records of a log with these times and mixture bytes (as air/fuel ratios).
std::vector<LogRecord> records(const std::vector<std::pair<const char *, int>> &lines)
{
    // The byte is written with one decimal, 147 as "14.7", so that the parser takes it for an
    // air/fuel ratio and gives the same byte back. This does not hold for 254, which would come
    // back as 253.
    std::string text;
    for (const auto &[time, mixture] : lines)
        text += std::string(time) + "," + std::to_string(mixture / 10) + "." +
                std::to_string(mixture % 10) + "\r\n";
    const DataLog log = parseDataLog(text);
    // An expectation, because GoogleTest's assertions that return early cannot be used in a
    // function that returns a value.
    EXPECT_TRUE(log.badLines.empty());
    return log.records;
}

TEST(SimPlayback, RecordsShareTheirSecondAndTheEndsGoAtTheUsualRate)
{
    // Every second has a mixture of its own, so that the sums below can be told apart by mixture.
    // A second in the middle is shared out among its records: ten get 0.1 s each, five get 0.2 s
    // each. In the first and last second a record gets 0.1 s however few there are, so three last
    // 0.3 s and two last 0.2 s.
    std::vector<std::pair<const char *, int>> lines;
    for (int i = 0; i < 3; ++i) // logging started late in the second
        lines.push_back({"10:00:00", 140});
    for (int i = 0; i < 10; ++i)
        lines.push_back({"10:00:01", 141});
    for (int i = 0; i < 10; ++i)
        lines.push_back({"10:00:02", 142});
    for (int i = 0; i < 5; ++i) // a busy second wrote only five
        lines.push_back({"10:00:03", 143});
    for (int i = 0; i < 10; ++i)
        lines.push_back({"10:00:04", 144});
    for (int i = 0; i < 2; ++i) // stopped early in the second
        lines.push_back({"10:00:05", 145});

    const std::vector<PlaybackStep> steps = schedulePlayback(records(lines));
    ASSERT_EQ(steps.size(), lines.size());
    std::map<int, double> secondsOf;
    for (const PlaybackStep &step : steps) {
        secondsOf[step.mixture] += step.seconds;
        EXPECT_EQ(step.silenceBefore, 0.0);
    }
    EXPECT_NEAR(secondsOf[140], 0.3, 1e-9);
    EXPECT_NEAR(secondsOf[141], 1.0, 1e-9);
    EXPECT_NEAR(secondsOf[143], 1.0, 1e-9);
    EXPECT_NEAR(secondsOf[145], 0.2, 1e-9);
}

TEST(SimPlayback, StretchesWithoutRecordsBecomeShortSilences)
{
    // The silence is the difference between the two times less the one second that the earlier
    // record stands for, and at most 5 s. From 10:00:00 to 10:00:04 is 4 s, so 3 s are silent; an
    // hour would leave 3599 s and is cut to 5. A time that goes back past midnight counts as the
    // next day: 23:59:59 to 0:00:00 is one second, so nothing is silent.
    const struct
    {
        const char *name;
        const char *before;
        const char *after;
        double silence;
    } cases[] = {
        {"next second", "10:00:00", "10:00:01", 0.0},
        {"three seconds missing", "10:00:00", "10:00:04", 3.0},
        {"an hour missing", "10:00:00", "11:00:00", 5.0}, // at most 5 s
        {"midnight", "23:59:59", "0:00:00", 0.0},
        {"noon on a 12-hour clock", "11:59:59 AM", "12:00:00 PM", 0.0},
        {"one o'clock on a 12-hour clock", "12:59:59 PM", "1:00:01 PM", 1.0},
    };
    for (const auto &c : cases) {
        const std::vector<PlaybackStep> steps =
            schedulePlayback(records({{c.before, 147}, {c.after, 150}}));
        ASSERT_EQ(steps.size(), 2u) << c.name;
        EXPECT_EQ(steps[0].silenceBefore, 0.0) << c.name;
        EXPECT_DOUBLE_EQ(steps[1].silenceBefore, c.silence) << c.name;
    }
    EXPECT_TRUE(schedulePlayback({}).empty());
}

TEST(SimPlayback, PlaysEachRecordsFrameForItsTimeThenEnds)
{
    // A step holds the mixture, its seconds and the silence before it. After the steps come the
    // volts byte and whether to loop.
    PlaybackScenario scenario({{147, 0.5, 0.0}, {150, 0.25, 1.0}}, 200, false);
    const std::vector<test::Sent> sent = test::drive(scenario, 10.0);
    std::map<int, double> secondsOf;
    double silence = 0.0;
    for (const test::Sent &s : sent) {
        // A burst can only carry silence after its bytes, so the 1 s before the second step has to
        // turn up behind a burst sent earlier.
        silence += s.burst.silenceAfter;
        for (const test::DecodedFrame &f : test::decode(s.burst.bytes)) {
            EXPECT_TRUE(f.checkOk);
            EXPECT_EQ(f.volts, 200);
            secondsOf[f.mixture] += 4 * kSecondsPerByte;
        }
    }
    // A step is played in whole frames, so it may miss its length by up to one frame, about 4.2 ms
    // at 960 bytes a second.
    EXPECT_NEAR(secondsOf[147], 0.5, 4 * kSecondsPerByte);
    EXPECT_NEAR(secondsOf[150], 0.25, 4 * kSecondsPerByte);
    EXPECT_DOUBLE_EQ(silence, 1.0);
    ASSERT_FALSE(sent.empty());
    // The steps take 0.5 + 1.0 + 0.25 = 1.75 s, well short of the 10 s asked for, so a last burst
    // before 1.8 s shows that the scenario ended by itself.
    EXPECT_LT(sent.back().t, 1.8); // then the log has ended

    // Looping, the log starts over and keeps its pace over many rounds.
    PlaybackScenario looping({{147, 0.1, 0.0}, {150, 0.1, 0.0}}, 200, true);
    // In 100 s each step of 0.1 s comes round 500 times, which makes 12000 frames or 50 s for each
    // mixture. The tolerance of 0.1 s is one step, so an error that grew with every round would
    // show.
    const std::vector<test::Sent> rounds = test::drive(looping, 100.0);
    std::map<int, int> frames;
    for (const test::Sent &s : rounds)
        for (const test::DecodedFrame &f : test::decode(s.burst.bytes))
            ++frames[f.mixture];
    EXPECT_NEAR(frames[147] * 4 * kSecondsPerByte, 50.0, 0.1);
    EXPECT_NEAR(frames[150] * 4 * kSecondsPerByte, 50.0, 0.1);
}

TEST(SimPlayback, ScenarioFromALogFile)
{
    const uego::test::TempFolder folder("uego-sim-log");
    const std::filesystem::path path = folder.path() / "run1.txt";
    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // makeScenario opens the file. Binary mode keeps the line ends as written on every platform.
    std::ofstream(path, std::ios::binary) << "Brolin UEGO datalog\r\nTime,AFR/LAMBDA\r\n"
                                             "14:05:09,14.7\r\nnonsense\r\n14:05:10,1,20\r\n";
    const ParsedOptions parsed =
        parseOptions({"--scenario", "playback", "--file", path.string(), "--volts", "200"});
    ASSERT_TRUE(parsed.options) << parsed.error;
    std::string error;
    std::vector<std::string> warnings;
    std::unique_ptr<Scenario> scenario = makeScenario(*parsed.options, error, warnings);
    ASSERT_TRUE(scenario) << error;
    // A bad line costs a warning and not the run: the records around it still play.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("line 4"), std::string::npos) << warnings[0];
    const std::vector<test::DecodedFrame> frames =
        test::decode(test::concat(test::drive(*scenario, 5.0)));
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames.front().mixture, 147);
    EXPECT_EQ(frames.back().mixture, 176); // lambda 1.20 x 14.7

    // A log without records, and a missing file, are errors.
    std::ofstream(path, std::ios::binary) << "Brolin UEGO datalog\r\nTime,AFR/LAMBDA\r\n";
    // The parsed options hold the path and not the contents, so the same options serve again for
    // the rewritten file and then for the missing one.
    EXPECT_FALSE(makeScenario(*parsed.options, error, warnings));
    EXPECT_NE(error.find("no records"), std::string::npos) << error;
    std::filesystem::remove(path);
    EXPECT_FALSE(makeScenario(*parsed.options, error, warnings));
    EXPECT_NE(error.find("cannot read"), std::string::npos) << error;
}

TEST(SimPlayback, RecordsInEveryFormTheMonitorHasWritten)
{
    // Quotes bind a comma into its field, so a quoted reading must be whole: "14,7" is one field,
    // while quotes around just one half are refused. Without quotes, a third field is taken as the
    // decimals of the second, and a fourth makes the line bad.
    const struct
    {
        const char *line;
        int mixture; // -1: not a record
    } cases[] = {
        {"5:11:35 AM,14.7", 147},   // a point locale
        {"05:11:28,\"14,7\"", 147}, // a comma locale, the reading quoted
        {"05:11:28,14,7", 147},     // a comma locale, as older logs have it
        {"05:11:28,\"0,85\"", 125}, // lambda
        {"05:11:28,0,85", 125},      {"05:11:28,\"14.7\"", 147},  // quoted though it need not be
        {"\"05:11:28\",14.7", 147},  {"05:11:28,14\u066B7", 147}, // a multi-byte decimal symbol
        {"05:11:28,\"14\",7", -1},                                // half a reading quoted
        {"05:11:28,14,\"7\"", -1},   {"05:11:28,14,7,1", -1},     // four fields
        {"05:11:28,\"14,7", -1},                                  // a quote never closed
        {"05:11:28,\"14,7,1\"", -1}, {"05:11:28,14,", -1},        {"05:11:28", -1},
    };
    for (const auto &c : cases) {
        const DataLog log = parseDataLog(std::string(c.line) + "\r\n");
        if (c.mixture < 0) {
            EXPECT_TRUE(log.records.empty()) << c.line;
            EXPECT_EQ(log.badLines, std::vector<int>({1})) << c.line;
            continue;
        }
        ASSERT_EQ(log.records.size(), 1u) << c.line;
        EXPECT_EQ(log.records[0].mixture, c.mixture) << c.line;
        EXPECT_TRUE(log.badLines.empty()) << c.line;
    }
}

// Writes `text` to a temporary file and plays it for `seconds` of line time.
std::vector<std::uint8_t> playLog(const std::string &text, double seconds)
{
    // The folder has to outlive makeScenario, which reads the file in it. As a local it lasts
    // until the bytes to return have been made.
    const uego::test::TempFolder folder("uego-sim-play");
    const std::filesystem::path path = folder.path() / "run1.txt";
    std::ofstream(path, std::ios::binary) << text;
    const ParsedOptions parsed =
        parseOptions({"--scenario", "playback", "--file", path.string(), "--volts", "200"});
    EXPECT_TRUE(parsed.options) << parsed.error;
    std::string error;
    std::vector<std::string> warnings;
    std::unique_ptr<Scenario> scenario = makeScenario(*parsed.options, error, warnings);
    EXPECT_TRUE(scenario) << error;
    // The message is evaluated only when the check fails, and then there is a warning, so front()
    // is never called on an empty list.
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    // Without a scenario the caller gets no bytes, so its own checks fail and nothing is
    // dereferenced.
    return scenario ? test::concat(test::drive(*scenario, seconds)) : std::vector<std::uint8_t>{};
}

TEST(SimPlayback, QuotedLogPlaysTheSameBytesAsAnUnquotedOne)
{
    // One run logged in a point locale (12-hour times), in a comma locale as now (quoted) and
    // as before (unquoted), with a missing second in the middle.
    const char *times[] = {"11:59:58", "11:59:58", "11:59:59", "11:59:59", "12:00:01", "12:00:01"};
    const char *readings[] = {"14.7", "14.6", "15.0", "1.00", "9.8", "0.85"};
    std::string point = "Brolin UEGO datalog\r\nTime,AFR/LAMBDA\r\n";
    std::string quoted = point;
    std::string unquoted = point;
    for (std::size_t i = 0; i < 6; ++i) {
        // Each reading must contain a point: find would otherwise give npos, and the next line
        // would write outside the string.
        std::string comma = readings[i];
        comma[comma.find('.')] = ',';
        // The first four times are before noon and the last two after it, so the 12-hour log
        // crosses from AM to PM just where the second 12:00:00 is missing.
        point += std::string(times[i]) + (i < 4 ? " AM," : " PM,") + readings[i] + "\r\n";
        quoted += std::string(times[i]) + ",\"" + comma + "\"\r\n";
        unquoted += std::string(times[i]) + "," + comma + "\r\n";
    }
    const std::vector<std::uint8_t> fromPoint = playLog(point, 10.0);
    const std::vector<test::DecodedFrame> frames = test::decode(fromPoint);
    ASSERT_FALSE(frames.empty());
    // Runs of equal frames are reduced to one entry, so the list shows the order of the records
    // and not how long they lasted. Neighbouring readings must differ for this; 14.7 and 1.00 both
    // give 147 but have others between them.
    std::vector<int> mixtures;
    for (const test::DecodedFrame &f : frames)
        if (mixtures.empty() || mixtures.back() != f.mixture)
            mixtures.push_back(f.mixture);
    EXPECT_EQ(mixtures, std::vector<int>({147, 146, 150, 147, 98, 125}));

    // Equal bytes mean equal frame counts too, so a record given a different time in one form of
    // the log would also fail here.
    EXPECT_EQ(playLog(quoted, 10.0), fromPoint);
    EXPECT_EQ(playLog(unquoted, 10.0), fromPoint);
}

} // namespace
} // namespace uego::sim
