#pragma once
// A fixture whose titled window is shown before each test and closed after it, with views added to its content.

#include "AppKitQt/NSWindow.h"

#include <QTest>

#include <gtest/gtest.h>

#include <memory>

class ShownWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.makeKeyAndOrderFront();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.qtWidget()));
    }
    void TearDown() override { window.close(); }

    template <class V>
    V& add(std::unique_ptr<V> view)
    {
        V& added = *view;
        window.contentView()->addSubview(view.release());
        return added;
    }

    NSWindow window{CGRect(100, 100, 320, 200), NSWindow::StyleMask::titled};
};
