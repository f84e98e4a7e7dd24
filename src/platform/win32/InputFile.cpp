/*
 * Reads a file through a Windows handle, kept as an integer in m_handle; the calls that can fail
 * return 0 or a Windows error code. read and seek need a successful open first and give
 * ERROR_INVALID_HANDLE without it.
 */
#include "platform/InputFile.h"

#include "Utf16Name.h"

#include <algorithm>
#include <windows.h>

namespace uego::platform {

namespace {

HANDLE handle(std::intptr_t handle)
{
    return reinterpret_cast<HANDLE>(handle);
}

} // namespace

InputFile::~InputFile()
{
    close();
}

int InputFile::open(const std::string &path)
{
    // The earlier file goes before the name is even converted, so a failed open leaves no file
    // open.
    close();
    std::wstring name;
    if (const int error = toUtf16Name(path, name))
        return error;
    // Others may go on writing: the monitor's own log is open for writing while it is
    // reviewed.
    const HANDLE file =
        ::CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return static_cast<int>(::GetLastError());
    m_handle = reinterpret_cast<std::intptr_t>(file);
    return 0;
}

int InputFile::read(char *data, std::size_t size, std::size_t &got)
{
    got = 0;
    if (!isOpen())
        return ERROR_INVALID_HANDLE;
    // ReadFile takes a 32-bit count: cast uncapped, a size of 4 GiB would become 0 and the read
    // would look like the end of the file. Above 1 GiB a call reads only part, and the caller has
    // to go on from got.
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
    DWORD done = 0;
    if (!::ReadFile(handle(m_handle), data, chunk, &done, nullptr))
        return static_cast<int>(::GetLastError());
    got = done;
    return 0;
}

int InputFile::seek(std::uint64_t offset)
{
    if (!isOpen())
        return ERROR_INVALID_HANDLE;
    LARGE_INTEGER distance;
    distance.QuadPart = static_cast<LONGLONG>(offset);
    if (!::SetFilePointerEx(handle(m_handle), distance, nullptr, FILE_BEGIN))
        return static_cast<int>(::GetLastError());
    return 0;
}

void InputFile::close()
{
    if (isOpen())
        ::CloseHandle(handle(m_handle));
    m_handle = kNoHandle;
}

} // namespace uego::platform
