/*
 * Rebuilds the argument list as UTF-8 from the process's own wide command line, ignoring the
 * narrow arguments it is passed and leaving out the program name.
 */
#include "platform/ProgramArguments.h"

#include <utility>
// clang-format off
#include <windows.h> // before shellapi.h, which builds on it
#include <shellapi.h>
// clang-format on

namespace uego::platform {

std::vector<std::string> programArguments(int, char **)
{
    std::vector<std::string> arguments;
    int count = 0;
    LPWSTR *wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (wide == nullptr)
        return arguments;
    for (int i = 1; i < count; ++i) {
        const int length =
            ::WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, nullptr, 0, nullptr, nullptr);
        // With -1 as the input length the count includes the terminating null: "abc" gives 4, so
        // the string holds 3.
        std::string argument(static_cast<std::size_t>(length > 0 ? length - 1 : 0), '\0');
        ::WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, argument.data(), length, nullptr, nullptr);
        arguments.push_back(std::move(argument));
    }
    ::LocalFree(wide);
    return arguments;
}

} // namespace uego::platform
