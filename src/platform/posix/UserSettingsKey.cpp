/*
 * Only stores the path: nothing is looked up, and nothing is removed at the end.
 */
#include "platform/UserSettingsKey.h"

namespace uego::platform {

UserSettingsKeyGuard::UserSettingsKeyGuard(const char *path) : m_path(path) {}

UserSettingsKeyGuard::~UserSettingsKeyGuard() = default;

} // namespace uego::platform
