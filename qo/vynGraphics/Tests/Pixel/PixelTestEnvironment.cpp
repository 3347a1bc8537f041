// A Qt application for the screens, and the Qt graphics backend, for every test.
#include "AppKitQt/NSGraphicsContext.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

#include <memory>

namespace {

class PixelEnvironment : public testing::Environment {
public:
    void SetUp() override
    {
        application_ = std::make_unique<QGuiApplication>(argc_, argv_);
        // The backend is installed after the application exists and removed before the application
        // goes.
        NSGraphicsContext::setBackend(std::make_shared<QtGraphicsBackend>());
    }
    void TearDown() override
    {
        NSGraphicsContext::setBackend(nullptr);
        application_.reset();
    }

private:
    // QGuiApplication keeps referring to argc and argv, so they are members, declared before it to
    // outlive it.
    int argc_ = 1;
    char name_[24] = "vynGraphicsPixelTests";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QGuiApplication> application_;
};

// GoogleTest owns and deletes the environment; registering during static initialisation puts it in
// place before the tests run.
testing::Environment* const environment = testing::AddGlobalTestEnvironment(new PixelEnvironment);

} // namespace
