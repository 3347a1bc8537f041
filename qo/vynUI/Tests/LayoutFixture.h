#pragma once
// Views for the layout-language tests and a table runner that compares constraint descriptions.

#include "vynUI/Extensions/LayoutConstraint.h"

#include "Layout/TestLayoutView.h"

#include <gtest/gtest.h>

#include <functional>

// Views a, b, c and other under "sv", and "lone" without a superview.
struct LayoutFixture {
    ViewTree tree;
    TestLayoutView& sv = tree.root("sv", CGRect(0, 0, 400, 300));
    TestLayoutView& a = tree.add("a", sv);
    TestLayoutView& b = tree.add("b", sv);
    TestLayoutView& c = tree.add("c", sv);
    TestLayoutView& other = tree.add("other", sv);
    TestLayoutView& lone = tree.root("lone", CGRect());
};

struct LayoutCase {
    const char* operation;
    std::function<qo::Constraints(LayoutFixture&)> make;
    std::vector<std::string> expected;
};

inline qo::Constraints one(const std::shared_ptr<NSLayoutConstraint>& constraint) { return {constraint}; }

// Each case on a fresh fixture: the constraints in order, made inactive and required.
inline void expectLayoutCases(const std::vector<LayoutCase>& cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.operation);
        LayoutFixture f;
        qo::Constraints constraints = c.make(f);
        EXPECT_EQ(descriptions(constraints), c.expected);
        for (const auto& constraint : constraints) {
            EXPECT_FALSE(constraint->isActive());
            EXPECT_EQ(constraint->priority(), NSLayoutConstraint::Priority::required);
        }
    }
}
