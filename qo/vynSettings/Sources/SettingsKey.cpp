/*
 * Asks the shared AppId on each call, so a changed prefix applies at once.
 */
#include "vynSettings/SettingsKey.h"

#include "vynTypes/AppId.h"

namespace qo {

std::string SettingsKey::storageKey() const { return AppId::shared()->key(group_, key_); }

} // namespace qo
