/*
 * Notes at construction whether a key under HKEY_CURRENT_USER can be opened; if it could not,
 * destruction deletes that key and everything below it.
 */
#include "platform/UserSettingsKey.h"

#include <windows.h>

namespace uego::platform {

UserSettingsKeyGuard::UserSettingsKeyGuard(const char *path) : m_path(path)
{
    HKEY key = nullptr;
    m_keptBefore = ::RegOpenKeyExA(HKEY_CURRENT_USER, m_path, 0, KEY_READ, &key) == ERROR_SUCCESS;
    if (m_keptBefore)
        ::RegCloseKey(key);
}

UserSettingsKeyGuard::~UserSettingsKeyGuard()
{
    if (m_keptBefore)
        return;
    ::RegDeleteTreeA(HKEY_CURRENT_USER, m_path);
    ::RegDeleteKeyA(HKEY_CURRENT_USER, m_path);
}

} // namespace uego::platform
