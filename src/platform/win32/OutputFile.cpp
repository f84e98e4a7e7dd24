#include "platform/OutputFile.h"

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

OutputFile::~OutputFile()
{
    release();
}

int OutputFile::notOpenError()
{
    return ERROR_INVALID_HANDLE;
}

int OutputFile::create(const std::string &path)
{
    return open(path, true);
}

int OutputFile::createNew(const std::string &path)
{
    return open(path, false);
}

int OutputFile::open(const std::string &path, bool replace)
{
    release();
    std::wstring name;
    if (const int error = toUtf16Name(path, name))
        return error;
    // Others may open the file for reading only: Windows itself then refuses any other
    // writer (and deleting or renaming the file) with a sharing violation while it is open.
    // The handle is not inherited by child processes.
    // CREATE_NEW fails with ERROR_FILE_EXISTS where the name is taken, in the same step.
    const HANDLE file =
        ::CreateFileW(name.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                      replace ? CREATE_ALWAYS : CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return static_cast<int>(::GetLastError());
    m_handle = reinterpret_cast<std::intptr_t>(file);
    return 0;
}

int OutputFile::write(const char *data, std::size_t size, std::size_t &written)
{
    written = 0;
    if (!isOpen())
        return notOpenError();
    while (written < size) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(size - written, 1u << 30));
        DWORD done = 0;
        const BOOL ok = ::WriteFile(handle(m_handle), data + written, chunk, &done, nullptr);
        const DWORD error = ok ? 0 : ::GetLastError();
        written += done;
        if (!ok)
            return static_cast<int>(error);
        if (done == 0) // no progress and no error: report it rather than spin
            return ERROR_WRITE_FAULT;
    }
    return 0;
}

int OutputFile::truncate(std::uint64_t size)
{
    if (!isOpen())
        return notOpenError();
    LARGE_INTEGER position{};
    position.QuadPart = static_cast<LONGLONG>(size);
    if (!::SetFilePointerEx(handle(m_handle), position, nullptr, FILE_BEGIN) ||
        !::SetEndOfFile(handle(m_handle)))
        return static_cast<int>(::GetLastError());
    return 0;
}

int OutputFile::close()
{
    if (!isOpen())
        return 0;
    const BOOL ok = ::CloseHandle(handle(m_handle));
    const DWORD error = ok ? 0 : ::GetLastError();
    m_handle = kNoHandle; // a handle is gone after CloseHandle whatever it returns
    return static_cast<int>(error);
}

void OutputFile::release()
{
    if (isOpen())
        ::CloseHandle(handle(m_handle));
    m_handle = kNoHandle;
}

bool isFolder(const std::string &path)
{
    std::wstring name;
    if (toUtf16Name(path, name) != 0 || name.empty())
        return false;
    const DWORD attributes = ::GetFileAttributesW(name.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

} // namespace uego::platform
