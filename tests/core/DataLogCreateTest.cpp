// START with a path that cannot be created: one report, the log stays Idle, and START works
// again with a good path. The paths here fail alike on every system; the others are in the
// Linux and the Windows tests.
#include "LogTestSupport.h"

#include <filesystem>
#include <gtest/gtest.h>

// What the user is told, in the system's words.
#ifdef _WIN32
constexpr const char *kNoSuchFolder = "Cannot create run1.txt: the system cannot find the path "
                                      "specified. Choose an existing folder and press START again.";
constexpr const char *kNotAFolder = kNoSuchFolder; // Windows: the path is not found
// Windows refuses to open a folder as a file with "access is denied", so the advice is about
// permission. Linux names the folder itself as the cause and gets the general advice, which is why
// the two texts differ.
constexpr const char *kFolderAsFile = "Cannot create logs: access is denied. Choose a folder you "
                                      "may write to and press START again.";
#else
constexpr const char *kNoSuchFolder = "Cannot create run1.txt: no such file or directory. Choose "
                                      "an existing folder and press START again.";
constexpr const char *kNotAFolder =
    "Cannot create run1.txt: not a directory. Choose an existing folder and press START again.";
constexpr const char *kFolderAsFile = "Cannot create logs: is a directory. Check the file's name "
                                      "and folder and press START again.";
#endif

namespace uego::test {

// Runs once for each CreateFault of each instantiation, so the socket and FIFO cases in
// DataLogFaultTest.cpp go through these same steps.
TEST_P(CreateFaultTest, ReportedAndTheLogStaysIdle)
{
    const std::string path = GetParam().arrange(m_dir);
    // Counted after arrange, which may open files of its own, and before START, so that a
    // difference can only come from the failed create.
    const int descriptors = openDescriptorCount();

    start(path);

    EXPECT_EQ(view.errorReports, std::vector<std::string>{GetParam().message});
    EXPECT_EQ(observed(), kIdle);
    EXPECT_EQ(openDescriptorCount(), descriptors);

    const std::string good = m_dir / "good.txt";
    start(good);
    // The second START made this proposal before it was answered with the good path, so it shows
    // what the log remembered of the failure.
    EXPECT_EQ(view.proposedPaths.back(), path) << "a name in the rejected path's folder";
    EXPECT_EQ(observed(), kLogging);
    stop();
    // No record was taken between START and STOP, so the file holds the header alone.
    EXPECT_EQ(readFile(good), kHeader);
    // Still the one report from the first START: neither the good START nor the STOP added
    // another.
    EXPECT_EQ(view.errorReports.size(), 1u);
}

namespace {

INSTANTIATE_TEST_SUITE_P(Paths, CreateFaultTest,
                         testing::Values(CreateFault{"MissingFolder",
                                                     [](const TempFolder &dir) {
                                                         return dir / "no-such-folder/run1.txt";
                                                     },
                                                     kNoSuchFolder},
                                         CreateFault{"FileWhereAFolderShouldBe",
                                                     [](const TempFolder &dir) {
                                                         // A plain file takes the place of the parent folder,
                                                         // so the path fails at its middle part and not at
                                                         // its last name.
                                                         writeFile(dir / "notes.txt", "x");
                                                         return dir / "notes.txt/run1.txt";
                                                     },
                                                     kNotAFolder},
                                         CreateFault{"FolderChosenAsFile",
                                                     [](const TempFolder &dir) {
                                                         // The folder has to exist beforehand, otherwise
                                                         // START would simply create a file called logs.
                                                         std::filesystem::create_directory(
                                                             pathOf(dir / "logs"));
                                                         return dir / "logs";
                                                     },
                                                     kFolderAsFile}),
                         [](const testing::TestParamInfo<CreateFault> &tested) {
                             // GoogleTest builds the test's name from this, so names must be
                             // unique within the suite and free of spaces and punctuation.
                             return tested.param.name;
                         });

} // namespace
} // namespace uego::test
