#include "platform/InputFile.h"

#include <algorithm>

namespace uego::platform {

int readWholeFile(const std::string &path, std::uint64_t limit, std::string &contents,
                  bool &tooLarge)
{
    contents.clear();
    tooLarge = false;
    InputFile file;
    if (const int error = file.open(path))
        return error;
    // Read in blocks until the end: the size the file had when it was opened may have grown
    // since (a log being written) and says nothing of a pipe.
    constexpr std::size_t kBlock = 1 << 20;
    for (;;) {
        const std::size_t before = contents.size();
        if (before > limit) {
            tooLarge = true;
            contents.clear();
            return 0;
        }
        contents.resize(before + kBlock);
        std::size_t got = 0;
        const int error = file.read(contents.data() + before, kBlock, got);
        contents.resize(before + got);
        if (error != 0) {
            contents.clear();
            return error;
        }
        if (got == 0)
            return 0;
    }
}

} // namespace uego::platform
