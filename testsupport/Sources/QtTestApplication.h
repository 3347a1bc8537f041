#pragma once
// The Qt application object a test executable needs, made before the first test and kept until the end.
// Given a screens configuration, the offscreen platform runs on those screens. Header-only: only test
// executables that link Qt include it.

#include "TestSupport/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace testsupport {

// App is QApplication for widgets, QGuiApplication for painting and fonts alone.
template <class App>
class QtTestApplication : public testing::Environment {
public:
    // `made` runs once the application exists.
    explicit QtTestApplication(std::string name, std::string screensConfig = {}, std::function<void()> made = {})
        : name_(std::move(name)), screensConfig_(std::move(screensConfig)), made_(std::move(made))
    {
    }

    void SetUp() override
    {
        if (!screensConfig_.empty()) {
            // Read by the platform plugin when the application is made.
            directory_ = std::make_unique<TemporaryDirectory>();
            std::string config = directory_->writeFile("screens.json", screensConfig_);
            setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).c_str(), 1);
        }
        argv_[0] = name_.data();
        application_ = std::make_unique<App>(argc_, argv_);
        if (made_) made_();
    }

    void TearDown() override
    {
        application_.reset();
        directory_.reset();
    }

private:
    std::string name_;
    std::string screensConfig_;
    std::function<void()> made_;
    std::unique_ptr<TemporaryDirectory> directory_;
    int argc_ = 1;
    char* argv_[2] = {nullptr, nullptr};
    std::unique_ptr<App> application_;
};

}  // namespace testsupport
