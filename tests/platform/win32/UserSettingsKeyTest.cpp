// The user's settings key that a run of the program created goes when the run ends; one that
// was there before stays.
#include "platform/UserSettingsKey.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace uego::platform {
namespace {

constexpr const char *kKey = "Software\\uego-monitor-test";

bool keyExists(const char *path)
{
    HKEY key = nullptr;
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, path, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    ::RegCloseKey(key);
    return true;
}

// A key with a value, below `path` as a library would write it.
void write(const char *path)
{
    HKEY key = nullptr;
    ASSERT_EQ(::RegCreateKeyExA(HKEY_CURRENT_USER, path, 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                                nullptr),
              ERROR_SUCCESS);
    const char value[] = "somewhere";
    ::RegSetValueExA(key, "lastVisited", 0, REG_SZ, reinterpret_cast<const BYTE *>(value),
                     sizeof value);
    ::RegCloseKey(key);
}

TEST(UserSettingsKeyGuard, RemovesTheKeyItsRunCreatedAndKeepsOneThatWasThere)
{
    ::RegDeleteTreeA(HKEY_CURRENT_USER, kKey);
    ::RegDeleteKeyA(HKEY_CURRENT_USER, kKey);
    ASSERT_FALSE(keyExists(kKey));
    {
        const UserSettingsKeyGuard guard(kKey);
        write("Software\\uego-monitor-test\\OrganizationDefaults\\FileDialog");
        EXPECT_TRUE(keyExists(kKey));
    }
    EXPECT_FALSE(keyExists(kKey)) << "created by the run: gone with it";

    write(kKey);
    {
        const UserSettingsKeyGuard guard(kKey);
        write("Software\\uego-monitor-test\\FileDialog");
    }
    EXPECT_TRUE(keyExists(kKey)) << "there before the run: kept";
    ::RegDeleteTreeA(HKEY_CURRENT_USER, kKey);
    ::RegDeleteKeyA(HKEY_CURRENT_USER, kKey);
}

} // namespace
} // namespace uego::platform
