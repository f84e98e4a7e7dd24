// The data log's text on POSIX systems, where the machine's 8-bit text is UTF-8: regional texts
// outside ASCII reach the file as their UTF-8 bytes.
#include "LogTestSupport.h"

#include <gtest/gtest.h>

namespace uego::test {
namespace {

class DataLogLocalTextTest : public testing::Test, public LogHarness
{
protected:
    TempFolder m_dir;
};

TEST_F(DataLogLocalTextTest, RegionalTextsOutsideAsciiAreWrittenAsUtf8)
{
    regional.decimalSymbol = "\xD9\xAB"; // U+066B ARABIC DECIMAL SEPARATOR
    regional.twentyFourHour = false;
    regional.designatorBefore = true;
    regional.pmDesignator = "\xCE\xBC.\xCE\xBC."; // μ.μ.
    clock.time = {14, 5, 9};
    const std::string path = m_dir / "log.txt";
    start(path);
    ASSERT_TRUE(writeRecord(log, "14\xD9\xAB"
                                 "7"));
    stop();

    EXPECT_EQ(readFile(path), kHeader + "\xCE\xBC.\xCE\xBC. 02:05:09,14\xD9\xAB"
                                        "7\r\n");
}

} // namespace
} // namespace uego::test
