#pragma once
// Each test starts with the prefix "qor" and an empty in-memory standard store.
#include "Foundation/NSUserDefaults.h"
#include "vynSettings/SettingsStore.h"
#include "vynTypes/AppId.h"

#include <gtest/gtest.h>

namespace ondrix::test {

class InMemorySettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        NSUserDefaults::setStandard(std::make_shared<NSUserDefaults>(std::nullopt));
        qo::settingsStore();
        qo::AppId::setOverridePrefix("qor");
    }
    void TearDown() override { qo::AppId::setOverridePrefix(std::nullopt); }

    static Any stored(const std::string& storageKey) { return qo::settingsStore()->objectForKey(storageKey); }
};

}  // namespace ondrix::test
