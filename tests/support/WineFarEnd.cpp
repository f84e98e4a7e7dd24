/*
 * Carries the test program's requests to the far end over its own standard streams: each goes out
 * as one marked line, and the next input line is taken as its answer. The port number stays 0
 * until setUpFarEnd has read the command line, so that call comes before farEndPort is of use.
 */
#include "WineFarEnd.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <windows.h>

namespace uego::test {

namespace {

int farEndPortNumber = 0;

bool waitForPort(int port)
{
    const std::wstring name = L"\\\\.\\COM" + std::to_wstring(port);
    for (int attempt = 0; attempt < 200; ++attempt) {
        const HANDLE handle = ::CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                            OPEN_EXISTING, 0, nullptr);
        if (handle != INVALID_HANDLE_VALUE) {
            ::CloseHandle(handle);
            return true;
        }
        // Only a missing name is waited for, 200 tries 50 ms apart or about 10 seconds; any other
        // error ends the wait at once.
        if (::GetLastError() != ERROR_FILE_NOT_FOUND)
            return false;
        ::Sleep(50);
    }
    return false;
}

} // namespace

int farEndPort()
{
    return farEndPortNumber;
}

bool setUpFarEnd(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--far-end=", 10) == 0)
            farEndPortNumber = std::atoi(argv[i] + 10);
    }
    if (farEndPortNumber != 0 && !waitForPort(farEndPortNumber)) {
        std::cerr << "COM" << farEndPortNumber << " never appeared" << std::endl;
        return false;
    }
    return true;
}

std::string farEnd(const std::string &request)
{
    // std::endl flushes, so the request is out before getline blocks; at end of input the answer
    // is empty.
    std::cout << "@far-end " << request << std::endl;
    std::string answer;
    std::getline(std::cin, answer);
    if (!answer.empty() && answer.back() == '\r')
        answer.pop_back();
    return answer;
}

std::string farEndSend(const std::vector<std::uint8_t> &bytes)
{
    std::string request = "write ";
    char digits[3];
    for (const std::uint8_t byte : bytes) {
        std::snprintf(digits, sizeof digits, "%02x", byte);
        request += digits;
    }
    return farEnd(request);
}

} // namespace uego::test
