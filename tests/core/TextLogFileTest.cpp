// The log's file on disk: while it is open it grows only in whole 128-byte blocks, however the
// bytes come; the close writes out the rest.
#include "TextLogFile.h"

#include "TempFolder.h"

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace uego::test {
namespace {

std::string onDisk(const std::filesystem::path &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

TEST(TextLogFile, GrowsInWhole128ByteBlocksAndTheCloseWritesTheRest)
{
    const TempFolder folder("uego-log");
    const std::filesystem::path path = folder.path() / "run.txt";
    TextLogFile file;
    ASSERT_EQ(file.create(folder / "run.txt"), 0);

    const struct
    {
        std::size_t bytes;       // handed to the file in one write
        std::size_t blocksBytes; // then in the file
    } steps[] = {
        {127, 0},               // one short of a block: nothing yet
        {1, 128},               // the block is full
        {200, 256},             // one more block, and 72 bytes of the next
        {56, 384},              // a write that ends on a block boundary
        {10, 384},  {300, 640}, // two blocks in one write
    };
    std::string written;
    for (const auto &step : steps) {
        SCOPED_TRACE(written.size() + step.bytes);
        std::string bytes;
        for (std::size_t i = 0; i < step.bytes; ++i)
            bytes += static_cast<char>('a' + (written.size() + i) % 26);
        ASSERT_EQ(file.write(bytes), 0);
        written += bytes;
        EXPECT_EQ(onDisk(path), written.substr(0, step.blocksBytes));
    }

    ASSERT_EQ(file.close(), 0);
    EXPECT_EQ(written.size(), 694u);
    EXPECT_EQ(onDisk(path), written);
}

} // namespace
} // namespace uego::test
