// Compiled into the test programs that instantiate FileErrorCauseTest with their table.
#include "FileErrorCauses.h"

namespace uego::test {
namespace {

TEST_P(FileErrorCauseTest, InTheSystemsWords)
{
    const platform::FileError described = platform::describeFileError(GetParam().error);
    EXPECT_EQ(described.cause, GetParam().cause);
    EXPECT_EQ(described.kind, GetParam().kind);
}

} // namespace
} // namespace uego::test
