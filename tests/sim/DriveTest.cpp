// A recorded drive played by the emulator: its columns found by name, the samples that cannot
// be played left out, each sample's mixture held until the next one at the drive's own pace,
// a pause in its times played as silence.
#include "DriveTrace.h"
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

TEST(SimDrive, ReadsTheColumnsByNameAndLeavesOutWhatCannotBePlayed)
{
    std::string error;
    const std::optional<Drive> drive = parseDrive("rpm,afr_petrol,t_seconds,tps,map\r\n"
                                                  "2000,14.7,0.000,5,40\r\n"
                                                  "2010,14.8,0.067\r\n" // line 3: a field short
                                                  "2020,lean,0.133,5,40\r\n"   // line 4
                                                  "2030,22.3,0.200,4.5,38\r\n" //
                                                  "2040,15.0,0.150,4,38\r\n" // line 6: back in time
                                                  "\r\n"
                                                  "1480,7.4,0.267,0,30\n",
                                                  error);
    ASSERT_TRUE(drive) << error;
    EXPECT_TRUE(drive->hasEngine);
    ASSERT_EQ(drive->samples.size(), 3u);
    EXPECT_EQ(drive->samples[1].seconds, 0.2);
    EXPECT_EQ(drive->samples[1].afrPetrol, 22.3);
    EXPECT_EQ(drive->samples[1].rpm, 2030.0);
    EXPECT_EQ(drive->samples[1].tps, 4.5);
    EXPECT_EQ(drive->samples[2].afrPetrol, 7.4);
    EXPECT_EQ(drive->badLines, (std::vector<int>{3, 4, 6}));

    // The mixture alone is enough to play; without it or the time there is nothing to play.
    const std::optional<Drive> bare = parseDrive("t_seconds,afr_petrol\n0.0,14.7\n", error);
    ASSERT_TRUE(bare);
    EXPECT_FALSE(bare->hasEngine);
    EXPECT_EQ(bare->samples.size(), 1u);
    EXPECT_FALSE(parseDrive("time,afr\n0.0,14.7\n", error));
    EXPECT_NE(error.find("t_seconds and afr_petrol"), std::string::npos) << error;
    EXPECT_FALSE(parseDrive("", error));
}

TEST(SimDrive, EachSampleLastsUntilTheNextAndAPauseIsSilence)
{
    std::vector<DriveSample> samples;
    for (const auto &[seconds, afr] : std::vector<std::pair<double, double>>{
             {0.0, 14.7}, {0.1, 22.3}, {0.2, 7.4}, {0.3, 15.04}, {2.3, 15.5}, {12.3, 16.0}})
        samples.push_back({seconds, afr, std::nullopt, std::nullopt});
    const std::vector<PlaybackStep> steps = scheduleDrive(samples);
    ASSERT_EQ(steps.size(), 6u);
    // The controller's range holds the readings: 22.3 reads as its top, 7.4 as its bottom.
    const int mixtures[] = {147, 200, 100, 150, 155, 160};
    const double seconds[] = {0.1, 0.1, 0.1, 0.1, 0.1, 0.1};  // before a pause: the usual step
    const double silences[] = {0.0, 0.0, 0.0, 0.0, 1.9, 5.0}; // 10 s of pause played as 5
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(steps[i].mixture, mixtures[i]);
        EXPECT_NEAR(steps[i].seconds, seconds[i], 1e-9);
        EXPECT_NEAR(steps[i].silenceBefore, silences[i], 1e-9);
    }
    EXPECT_TRUE(scheduleDrive({}).empty());
}

TEST(SimDrive, ScenarioFromADriveFile)
{
    const uego::test::TempFolder folder("uego-sim-drive");
    const std::filesystem::path path = folder.path() / "lift-off.csv";
    std::ofstream(path, std::ios::binary) << "t_seconds,afr_petrol,rpm,tps\n"
                                             "0.0,14.7,2500,12\n"
                                             "0.5,21.0,2400,0\n"
                                             "1.0,21.5,2300,0\n"
                                             "1.5,20.4,2200,0\n"
                                             "2.0,14.7,2100,10\n"
                                             "nonsense\n"
                                             "2.5,14.7,2100,10\n";
    const ParsedOptions parsed =
        parseOptions({"--scenario", "drive", "--file", path.string(), "--volts", "200"});
    ASSERT_TRUE(parsed.options) << parsed.error;
    std::string error;
    std::vector<std::string> warnings;
    std::unique_ptr<Scenario> scenario = makeScenario(*parsed.options, error, warnings);
    ASSERT_TRUE(scenario) << error;
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("line 7"), std::string::npos) << warnings[0];

    std::map<int, double> secondsOf;
    for (const test::DecodedFrame &f : test::decode(test::concat(test::drive(*scenario, 10.0)))) {
        EXPECT_TRUE(f.checkOk);
        EXPECT_EQ(f.volts, 200);
        secondsOf[f.mixture] += 4 * kSecondsPerByte;
    }
    EXPECT_NEAR(secondsOf[147], 1.5, 0.01); // the last sample for the usual step, 0.5 s
    EXPECT_NEAR(secondsOf[200], 1.5, 0.01); // the top of the range

    // A drive that names no mixture, and a missing file, are errors.
    std::ofstream(path, std::ios::binary) << "time,lambda\n0.0,1.00\n";
    EXPECT_FALSE(makeScenario(*parsed.options, error, warnings));
    EXPECT_NE(error.find("t_seconds and afr_petrol"), std::string::npos) << error;
    std::filesystem::remove(path);
    EXPECT_FALSE(makeScenario(*parsed.options, error, warnings));
    EXPECT_NE(error.find("cannot read the drive"), std::string::npos) << error;
}

} // namespace
} // namespace uego::sim
