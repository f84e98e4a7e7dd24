// START with a path that cannot be created: one report, the log stays Idle, and START works
// again with a good path. The paths here fail alike on every system; the others are in the
// Linux and the Windows tests.
#include "LogTestSupport.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace uego::test {

TEST_P(CreateFaultTest, ReportedAndTheLogStaysIdle)
{
    const std::string path = GetParam().arrange(m_dir);
    const int descriptors = openDescriptorCount();

    start(path);

    EXPECT_EQ(view.errorReports, std::vector<std::string>{GetParam().message});
    EXPECT_EQ(observed(), kIdle);
    EXPECT_EQ(openDescriptorCount(), descriptors);

    const std::string good = m_dir / "good.txt";
    start(good);
    EXPECT_EQ(view.proposedPaths.back(), path) << "the rejected path is proposed again";
    EXPECT_EQ(observed(), kLogging);
    stop();
    EXPECT_EQ(readFile(good), kHeader);
    EXPECT_EQ(view.errorReports.size(), 1u);
}

namespace {

INSTANTIATE_TEST_SUITE_P(Paths, CreateFaultTest,
                         testing::Values(CreateFault{"MissingFolder",
                                                     [](const TempFolder &dir) {
                                                         return dir / "no-such-folder/run1.txt";
                                                     },
                                                     "Invalid filename"},
                                         CreateFault{"FileWhereAFolderShouldBe",
                                                     [](const TempFolder &dir) {
                                                         writeFile(dir / "notes.txt", "x");
                                                         return dir / "notes.txt/run1.txt";
                                                     },
                                                     "Invalid filename"},
                                         CreateFault{"FolderChosenAsFile",
                                                     [](const TempFolder &dir) {
                                                         std::filesystem::create_directory(
                                                             pathOf(dir / "logs"));
                                                         return dir / "logs";
                                                     },
                                                     "File access denied"}),
                         [](const testing::TestParamInfo<CreateFault> &tested) {
                             return tested.param.name;
                         });

} // namespace
} // namespace uego::test
