// The program's command line: what it does for each kind of argument list.
#include "CommandLine.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

using Action = uego::CommandLine::Action;

// Feeds argument lists, without the program's name, to readCommandLine and compares the returned
// action, error text and option values with what is expected. Most tests are tables in which a row
// holds one list and its expected result, and the row's arguments go into the failure message.
// Case serves the first table; the later ones declare their own row types for the fields they look
// at. Each call starts from its own list, so the order of rows does not matter. The last test
// covers the finished texts: version, error and help.
struct Case
{
    std::vector<std::string> args;
    Action action;
    // The bare message, empty unless the action is Fail; commandLineErrorText adds the program's
    // name and the hint about --help.
    std::string error;
};

TEST(CommandLineTest, EachArgumentListGivesItsAction)
{
    // Arguments count from left to right: an unknown option ahead of --help fails, while one after
    // it is never reached. A missing --review is another kind of error, one that depends on the
    // list as a whole. For --size, 8 is below the least side, 10001 above the greatest, and 800
    // lacks a height. For --export the end of the whole name counts, so neither a folder called
    // runs.png nor the .png inside r.png.bak will do.
    const std::vector<Case> cases = {
        {{}, Action::Run, ""},
        {{"--help"}, Action::ShowHelp, ""},
        {{"-h"}, Action::ShowHelp, ""},
        {{"--version"}, Action::ShowVersion, ""},
        // The first of --help and --version decides; what follows is not read.
        {{"--version", "--help"}, Action::ShowVersion, ""},
        {{"--help", "--bogus"}, Action::ShowHelp, ""},
        // Qt's own options pass, with their values, one dash or two, or value after '='.
        {{"-platform", "offscreen"}, Action::Run, ""},
        {{"--platform", "xcb", "-style=Fusion", "-reverse"}, Action::Run, ""},
        {{"-display", ":1", "-name", "tuner", "--version"}, Action::ShowVersion, ""},
        // A value is not read as an option.
        {{"-qwindowtitle", "--help"}, Action::Run, ""},
        // Anything else is an error, named in the message.
        {{"--bogus"}, Action::Fail, "unknown option '--bogus'"},
        {{"-v"}, Action::Fail, "unknown option '-v'"},
        {{"--versions"}, Action::Fail, "unknown option '--versions'"},
        {{"--help=1"}, Action::Fail, "unknown option '--help=1'"},
        {{"-reverse=1"}, Action::Fail, "unknown option '-reverse=1'"},
        {{"run1.txt"}, Action::Fail, "unexpected argument 'run1.txt'"},
        {{"-"}, Action::Fail, "unexpected argument '-'"},
        {{""}, Action::Fail, "unexpected argument ''"},
        {{"-platform", "offscreen", "--bogus", "--help"}, Action::Fail, "unknown option '--bogus'"},
        {{"-platform"}, Action::Fail, "option '-platform' needs a value"},
        // The review of a log, alone, as a summary or as a picture.
        {{"--review", "run1.txt"}, Action::Review, ""},
        {{"--summary", "--review=run1.txt"}, Action::Review, ""},
        {{"--review", "r.txt", "--export", "r.png", "--size", "800x400"}, Action::Review, ""},
        {{"--review", "r.txt", "--help"}, Action::ShowHelp, ""},
        {{"--review"}, Action::Fail, "option '--review' needs a value"},
        {{"--review="}, Action::Fail, "option '--review' needs a value"},
        {{"--summary"}, Action::Fail, "--summary needs --review FILE"},
        {{"--export", "r.png"}, Action::Fail, "--export needs --review FILE"},
        {{"--review", "r.txt", "--summary", "--export", "r.png"},
         Action::Fail,
         "--summary and --export cannot be given together"},
        {{"--review", "r.txt", "--size", "800x400"}, Action::Fail, "--size needs --export OUT.png"},
        {{"--review", "r.txt", "--export", "r.png", "--size", "8x400"},
         Action::Fail,
         "option '--size' needs WIDTHxHEIGHT, 16 to 10000 pixels each, not '8x400'"},
        {{"--review", "r.txt", "--export", "r.png", "--size", "800"},
         Action::Fail,
         "option '--size' needs WIDTHxHEIGHT, 16 to 10000 pixels each, not '800'"},
        {{"--review", "r.txt", "--export", "r.png", "--size", "10001x400"},
         Action::Fail,
         "option '--size' needs WIDTHxHEIGHT, 16 to 10000 pixels each, not '10001x400'"},
        // The picture's name says its format: one the program cannot write is refused.
        {{"--review", "r.txt", "--export", "r.gif"},
         Action::Fail,
         "option '--export' needs a picture name ending in .png, .jpg or .jpeg, not 'r.gif'"},
        {{"--review", "r.txt", "--export", "picture"},
         Action::Fail,
         "option '--export' needs a picture name ending in .png, .jpg or .jpeg, not 'picture'"},
        {{"--review", "r.txt", "--export=runs.png/plot"},
         Action::Fail,
         "option '--export' needs a picture name ending in .png, .jpg or .jpeg, not "
         "'runs.png/plot'"},
        {{"--review", "r.txt", "--export", "r.png.bak"},
         Action::Fail,
         "option '--export' needs a picture name ending in .png, .jpg or .jpeg, not "
         "'r.png.bak'"},
    };
    for (const Case &c : cases) {
        // Brackets keep the arguments apart in the trace: an empty argument shows as [], an empty
        // list as nothing at all.
        std::string shown;
        for (const std::string &arg : c.args)
            shown += "[" + arg + "]";
        SCOPED_TRACE(shown);
        const uego::CommandLine line = uego::readCommandLine(c.args);
        EXPECT_EQ(line.action, c.action);
        // Compared for the successful rows too, so a message left behind by an accepted list fails
        // the test.
        EXPECT_EQ(line.error, c.error);
    }
}

TEST(CommandLineTest, TheReviewsFileSummaryAndPicture)
{
    // The list arrives already split, so the space belongs to the file's name and does not start a
    // new argument.
    const uego::CommandLine summary = uego::readCommandLine({"--review", "run 1.txt", "--summary"});
    EXPECT_EQ(summary.reviewFile, "run 1.txt");
    EXPECT_TRUE(summary.summary);
    // An empty name is how the result says that no picture was asked for.
    EXPECT_EQ(summary.exportFile, "");

    const uego::CommandLine picture =
        uego::readCommandLine({"--review=-odd.txt", "--export=out.png"});
    // After '=' the rest is the value, even when it begins with a dash and looks like an option.
    EXPECT_EQ(picture.reviewFile, "-odd.txt");
    EXPECT_EQ(picture.exportFile, "out.png");
    EXPECT_EQ(picture.exportWidth, 1200); // unless --size says otherwise
    EXPECT_EQ(picture.exportHeight, 600);
    // Both bounds, 16 and 10000, are themselves allowed. As the two sides differ, a swap of width
    // and height would show.
    const uego::CommandLine sized =
        uego::readCommandLine({"--review", "r.txt", "--export", "o.png", "--size", "16x10000"});
    EXPECT_EQ(sized.exportWidth, 16);
    EXPECT_EQ(sized.exportHeight, 10000);
}

// --compare only adds to a review: it may stand before or after --review, but not without it. When
// --summary lacks its review as well, the message is about --summary.
TEST(CommandLineTest, ASecondLogToCompare)
{
    const struct
    {
        std::vector<std::string> args;
        Action action;
        // Empty in each failing row, even where b.csv was given: a refused list hands on no file
        // to compare.
        const char *compare;
        const char *error;
    } cases[] = {
        {{"--review", "a.csv", "--compare", "b.csv", "--summary"}, Action::Review, "b.csv", ""},
        {{"--review=a.csv", "--compare=b.csv", "--export", "ab.png"}, Action::Review, "b.csv", ""},
        {{"--compare", "b.csv", "--review", "a.csv"}, Action::Review, "b.csv", ""}, // a window
        {{"--compare", "b.csv"}, Action::Fail, "", "--compare needs --review FILE"},
        {{"--compare", "b.csv", "--summary"}, Action::Fail, "", "--summary needs --review FILE"},
        {{"--review", "a.csv", "--compare"}, Action::Fail, "", "option '--compare' needs a value"},
        {{"--review", "a.csv", "--compare="}, Action::Fail, "", "option '--compare' needs a value"},
    };
    for (const auto &c : cases) {
        const uego::CommandLine line = uego::readCommandLine(c.args);
        EXPECT_EQ(line.action, c.action) << c.args.back();
        EXPECT_EQ(line.compareFile, c.compare) << c.args.back();
        EXPECT_EQ(line.error, c.error) << c.args.back();
    }
    EXPECT_NE(uego::commandLineHelp().find("--compare FILE2"), std::string::npos);
}

// The ending after the last dot of the whole path decides, in capitals or small letters. In
// a.jpg/../b.png the folder's .jpg has no say and the format is Png.
TEST(CommandLineTest, ThePicturesFormatComesFromItsName)
{
    using Format = uego::CommandLine::PictureFormat;
    const struct
    {
        const char *name;
        Format format;
    } cases[] = {
        {"run1.png", Format::Png},          {"RUN1.PNG", Format::Png},
        {"run1.jpg", Format::Jpeg},         {"run1.jpeg", Format::Jpeg},
        {"run1.JPeg", Format::Jpeg},        {"a.jpg/../b.png", Format::Png},
        {"/tmp/x.y/run.jpg", Format::Jpeg},
    };
    for (const auto &c : cases) {
        const uego::CommandLine line =
            uego::readCommandLine({"--review", "r.txt", "--export", c.name});
        EXPECT_EQ(line.action, Action::Review) << c.name << ": " << line.error;
        // The name is kept as typed: RUN1.PNG is matched without regard to case but not rewritten.
        EXPECT_EQ(line.exportFile, c.name);
        EXPECT_EQ(line.exportFormat, c.format) << c.name;
    }
}

TEST(CommandLineTest, TheGaugeAndTheLeanAlarmAtStart)
{
    const struct
    {
        std::vector<std::string> args;
        bool gauge;
        bool night;
        // No value means that the option was not given, which a number could not say without being
        // mistaken for a limit.
        std::optional<double> leanAlarm;
    } cases[] = {
        {{}, false, false, std::nullopt}, // as every start: main window, alarm off
        {{"--gauge"}, true, false, std::nullopt},
        {{"--night", "-platform", "xcb"}, false, true, std::nullopt},
        {{"--lean-alarm", "15.5"}, false, false, 15.5},
        {{"--gauge", "--night", "--lean-alarm=16"}, true, true, 16.0},
        {{"--lean-alarm", "11.6"}, false, false, 11.6},
        {{"--lean-alarm", "20.0"}, false, false, 20.0},
        {{"--lean-alarm", "14.725"}, false, false, 14.725},
    };
    for (const auto &c : cases) {
        // front() on an empty list is undefined, and the first row has no arguments.
        SCOPED_TRACE(c.args.empty() ? "" : c.args.front());
        const uego::CommandLine line = uego::readCommandLine(c.args);
        EXPECT_EQ(line.action, Action::Run) << line.error;
        EXPECT_EQ(line.gauge, c.gauge);
        EXPECT_EQ(line.night, c.night);
        // Ends the test on a mismatch, because the next step would otherwise read an optional that
        // holds nothing.
        ASSERT_EQ(line.leanAlarm.has_value(), c.leanAlarm.has_value());
        if (c.leanAlarm) {
            EXPECT_DOUBLE_EQ(*line.leanAlarm, *c.leanAlarm);
        }
    }
}

// Range and spelling are checked alike. 11.5 and 20.1 lie just outside the range, where 11.6 and
// 20.0 pass in the test above. "15.", "+15", " 15" and "1e1" are refused for their form, as the
// message offers only plain digits with a point. Three decimals pass (14.725), four do not
// (15.1234).
TEST(CommandLineTest, ABadLeanLimitIsAUsageError)
{
    // A point whatever the locale; leaner than the rich limit 11.5, at most the top 20.0.
    for (const char *limit : {"15,5", "abc", "", "11.5", "20.1", "0", "-15", "+15", "15.", ".5",
                              "1e1", "15.5.1", " 15", "15.5x", "1234", "15.1234"}) {
        SCOPED_TRACE(limit);
        const uego::CommandLine line = uego::readCommandLine({"--lean-alarm", limit});
        EXPECT_EQ(line.action, Action::Fail);
        // An empty limit counts as a value not given, so its message is the short one and quotes
        // nothing.
        if (*limit == '\0') {
            EXPECT_EQ(line.error, "option '--lean-alarm' needs a value");
        } else {
            EXPECT_EQ(line.error, std::string("option '--lean-alarm' needs an air/fuel ratio "
                                              "above 11.5 and up to 20.0, written with a point, "
                                              "such as 15.5; not '") +
                                      limit + "'");
        }
    }
    EXPECT_EQ(uego::readCommandLine({"--lean-alarm"}).error, "option '--lean-alarm' needs a value");
    // Pins the number itself, so that a change of the constant fails here.
    EXPECT_EQ(uego::kExitBadCommandLine, 2);
}

// The fuel at start, and the review's: petrol unless --fuel names another or gives a ratio.
TEST(CommandLineTest, TheFuelByNameOrRatio)
{
    using uego::Fuel;
    using uego::FuelChoice;
    // A fuel's name is read in either case, as e85 and E85 show. Ratios pass at both ends of the
    // range, 2 and 30.0, with or without a point, and with up to three decimals, as in 9.765.
    const struct
    {
        std::vector<std::string> args;
        Action action;
        // A Fuel converts to a FuelChoice by itself, so a row can name a fuel or give a ratio
        // through other().
        FuelChoice fuel;
    } cases[] = {
        {{}, Action::Run, Fuel::Petrol},
        {{"--fuel", "petrol"}, Action::Run, Fuel::Petrol},
        {{"--fuel", "methanol"}, Action::Run, Fuel::Methanol},
        {{"--fuel", "propane"}, Action::Run, Fuel::Propane},
        {{"--fuel", "e85", "--gauge"}, Action::Run, Fuel::E85},
        {{"--fuel=E85"}, Action::Run, Fuel::E85},
        {{"--fuel", "ethanol"}, Action::Run, Fuel::Ethanol},
        {{"--fuel", "diesel"}, Action::Run, Fuel::Diesel},
        {{"--fuel", "cng"}, Action::Run, Fuel::Cng},
        {{"--fuel", "12.5"}, Action::Run, FuelChoice::other(12.5)},
        {{"--fuel=2"}, Action::Run, FuelChoice::other(2.0)},
        {{"--fuel", "30.0"}, Action::Run, FuelChoice::other(30.0)},
        {{"--fuel", "9.765"}, Action::Run, FuelChoice::other(9.765)},
        // The review judges the run by it too.
        {{"--review", "r.txt", "--summary", "--fuel", "e85"}, Action::Review, Fuel::E85},
        {{"--fuel", "13.1", "--review", "r.txt", "--export", "r.png"},
         Action::Review,
         FuelChoice::other(13.1)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.args.empty() ? "" : c.args.back());
        const uego::CommandLine line = uego::readCommandLine(c.args);
        // The error is printed on a mismatch, so a row refused by mistake says why.
        EXPECT_EQ(line.action, c.action) << line.error;
        EXPECT_TRUE(line.fuel == c.fuel);
    }
}

// "other" is no fuel name here, although FuelChoice has an other(): such a fuel is given by its
// ratio alone. 1.9 and 30.1 fall just outside the range. 12.5000 equals an accepted ratio but is
// refused for its fourth decimal.
TEST(CommandLineTest, ABadFuelIsAUsageError)
{
    for (const char *fuel :
         {"e10", "gasoline", "other", "1.9", "30.1", "12,5", "12.5:1", "-12.5", "12.5000", "0"}) {
        SCOPED_TRACE(fuel);
        const uego::CommandLine line = uego::readCommandLine({"--fuel", fuel});
        EXPECT_EQ(line.action, Action::Fail);
        // One message serves wrong names and wrong numbers, since the option takes either, and it
        // quotes the value as typed.
        EXPECT_EQ(line.error,
                  std::string("option '--fuel' needs a fuel (petrol, methanol, propane, e85, "
                              "ethanol, diesel, cng) or a stoichiometric ratio from 2.0 to 30.0, "
                              "written with a point, such as 12.5; not '") +
                      fuel + "'");
    }
    EXPECT_EQ(uego::readCommandLine({"--fuel"}).error, "option '--fuel' needs a value");
    // Nothing after '=' is the same error as no argument at all, not a fuel with an empty name.
    EXPECT_EQ(uego::readCommandLine({"--fuel="}).error, "option '--fuel' needs a value");
}

// These texts carry their own line ends, so they can be printed as they are.
TEST(CommandLineTest, TextsForTheTerminal)
{
    EXPECT_EQ(uego::commandLineVersion("1.2.3"), "uego-monitor 1.2.3\n");
    EXPECT_EQ(uego::commandLineErrorText("unknown option '--bogus'"),
              "uego-monitor: unknown option '--bogus'\n"
              "Try 'uego-monitor --help' for more information.\n");
    const std::string help = uego::commandLineHelp();
    // Searching backwards from position 0 can match only at the very start, so this checks how the
    // help begins.
    EXPECT_EQ(help.rfind("Usage: uego-monitor [OPTION]...\n", 0), 0u);
    // Looks for each piece anywhere in the help, leaving order and layout free. A new fuel name or
    // a changed ratio range has to be updated in this list as well as in the help.
    for (const char *option :
         {"--help", "--version", "-platform", "--review FILE", "--summary", "--export OUT.png",
          "--size WxH", "--gauge", "--night", "--lean-alarm LIMIT", "--fuel FUEL",
          "petrol, methanol, propane, e85, ethanol, diesel, cng", "from 2.0 to 30.0"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
}

} // namespace
