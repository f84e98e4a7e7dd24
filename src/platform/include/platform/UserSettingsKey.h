#pragma once
// Settings that a library under the program keeps of the user where the program cannot tell it
// not to: on Windows Qt's file dialog keeps its history under the user's registry key
// Software\QtProject, whatever Qt's settings are told (Qt keeps them in the registry there). On
// POSIX systems they are files, which Qt's settings send nowhere (src/app/UserSettings).

namespace uego::platform {

// Removes the user's settings key `path` (HKEY_CURRENT_USER\path on Windows) with everything in
// it when it goes, unless the key was there when it was made: what the program's run created
// is gone, what others keep stays. Nothing on POSIX systems. `path` must outlive it.
class UserSettingsKeyGuard
{
public:
    explicit UserSettingsKeyGuard(const char *path);
    ~UserSettingsKeyGuard();
    UserSettingsKeyGuard(const UserSettingsKeyGuard &) = delete;
    UserSettingsKeyGuard &operator=(const UserSettingsKeyGuard &) = delete;

private:
    const char *m_path;
    bool m_keptBefore = true; // the key was there already: it stays
};

} // namespace uego::platform
