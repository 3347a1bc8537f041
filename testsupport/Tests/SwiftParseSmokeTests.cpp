/*
 * Checks the swiftc helper both ways, with one source that must parse and one that must not.
 */
#include "TestSupport/SwiftParse.h"

#include <gtest/gtest.h>

TEST(SwiftParse, AcceptsValidSwift) {
    ONDRIX_NEED_SWIFTC();
    // Parsing alone resolves no imports, so UIKit need not be installed.
    auto result = testsupport::swiftParseSources(
        {{"View.swift", "import UIKit\n\nclass View: UIView {\n    lazy var button = UIButton()\n}\n"}});
    EXPECT_TRUE(result.ok) << result.diagnostics;
}

TEST(SwiftParse, RejectsInvalidSwift) {
    ONDRIX_NEED_SWIFTC();
    auto result = testsupport::swiftParseSources({{"Broken.swift", "class Broken {\n    var = \n"}});
    // ok starts out false, so the diagnostics are checked as well.
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.diagnostics.find("error"), std::string::npos) << result.diagnostics;
}
