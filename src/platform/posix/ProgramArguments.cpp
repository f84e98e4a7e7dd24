/*
 * Copies the arguments after argv[0]; with an argc of 0 the range is empty.
 */
#include "platform/ProgramArguments.h"

namespace uego::platform {

std::vector<std::string> programArguments(int argc, char **argv)
{
    return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

} // namespace uego::platform
