/*
 * Checks how attribute words are mapped to enumeration cases, and what is recorded when a word is
 * unknown. A table gives for each attribute an owning element, a good word with its case, and a
 * bad word with the error expected for it. Both words go through propertyForAttribute on an
 * element made afresh for that row. Two further tests look at line break words with several
 * spellings and at button types that are accepted without being encodable.
 */
#include "Support/ModelTestSupport.h"

#include "OndrixKit/Parsing/Elements/ATS/Properties/TextEnumerationProperties.h"
#include "OndrixKit/Parsing/Elements/Base/TypeName.h"
#include "OndrixKit/Parsing/Elements/Controls/Button/AKButtonElement.h"
#include "OndrixKit/Parsing/Elements/Controls/Button/ButtonCellElement.h"
#include "OndrixKit/Parsing/Properties/Base/EnumerationProperty.h"

#include <gtest/gtest.h>

#include <functional>

namespace ondrix {
namespace {

using Owner = std::function<std::shared_ptr<ProcessibleElement>(const std::shared_ptr<DocumentContext>&)>;

// Returns a maker instead of an element, because each table row needs its element in a context
// that does not exist yet when the table is built.
template <class T>
Owner owner(std::string tag)
{
    // The tag is captured by copy, as the parameter is gone by the time the maker is called.
    return [tag](const std::shared_ptr<DocumentContext>& context) {
        return makeElement<T>(test::tag(tag, {{"id", "o"}}), context);
    };
}

// Names the error kind a row expects; the switch in the test turns it into the matching typed
// check.
enum class Expected { unableToEncode, unableToInitialize, unableToEncodeEnumeration };

struct Case {
    Owner make;
    std::string attribute;
    // Word as written in the document. It may differ from the case it selects: "check" gives
    // "switch".
    std::string good;
    std::string goodCase;
    // Word that must be refused. It can be a real case name: "roundRect" is the case for
    // "roundedRect" but is not accepted as a word itself.
    std::string bad;
    std::string type;  // the class the error names; empty where the kind names the attribute
    Expected kind;
    // Source path, without extension, that the error must carry. It need not be the owner's own:
    // "appearanceType" on a view reports the AKWindowElement path.
    std::string file;
};

TEST(EnumerationTables, EachMapTakesItsWordsAndReportsAnUnknownOneWithItsKindAndFile)
{
    const auto view = owner<AKViewElement>("view");
    const auto button = owner<AK::ButtonElement>("button");
    const auto cell = owner<CellElement>("customCell");
    const auto buttonCell = owner<ButtonCellElement>("buttonCell");
    const std::string controls = "OndrixKit/Parsing/Elements/Controls/";
    const std::string text = "OndrixKit/Parsing/Elements/ATS/Properties/";
    // The same attribute can behave differently by owner. "baseWritingDirection" takes
    // "rightToLeft" on a cell, but on a button that word is refused, with another error kind and
    // file. "Justified" against "justified" shows that case matters.
    const std::vector<Case> cases = {
        {cell, "alignment", "justified", "justified", "Justified", "TextAlignmentProperty", Expected::unableToEncode,
         text + "TextAlignmentProperty"},
        {cell, "lineBreakMode", "clipping", "byClipping", "clips", "LineBreakModeProperty", Expected::unableToEncode,
         text + "LineBreakModeProperty"},
        {cell, "baseWritingDirection", "rightToLeft", "rightToLeft", "", "BaseWritingDirectionProperty",
         Expected::unableToInitialize, text + "BaseWritingDirectionProperty"},
        {view, "focusRingType", "exterior", "exterior", "Exterior", "", Expected::unableToEncodeEnumeration,
         "OndrixKit/Parsing/Elements/View/AKViewElement"},
        {view, "appearanceType", "darkAqua", "darkAqua", "vibrantDark", "", Expected::unableToEncodeEnumeration,
         "OndrixKit/Parsing/Elements/Windows/AKWindowElement"},
        {button, "baseWritingDirection", "leftToRight", "leftToRight", "rightToLeft", "EnumerationProperty",
         Expected::unableToEncode, controls + "AKControlElement"},
        {cell, "controlSize", "mini", "mini", "regular", "ControlSizeProperty", Expected::unableToEncode,
         controls + "Cells/CellElement"},
        {cell, "userInterfaceLayoutDirection", "rightToLeft", "rightToLeft", "leftToRight",
         "UserInterfaceLayoutDirectionProperty", Expected::unableToInitialize, controls + "Cells/CellElement"},
        {cell, "state", "mixed", "mixed", "off", "StateProperty", Expected::unableToEncode,
         controls + "Cells/StateProperty"},
        {buttonCell, "bezelStyle", "roundedRect", "roundRect", "roundRect", "BezelStyleProperty",
         Expected::unableToInitialize, controls + "Button/ButtonCellElement"},
        {buttonCell, "imagePosition", "leading", "imageLeading", "center", "ImagePositionProperty",
         Expected::unableToInitialize, controls + "Button/ButtonCellElement"},
        {buttonCell, "imageScaling", "proportionallyUpOrDown", "scaleProportionallyUpOrDown", "fit",
         "ImageScalingProperty", Expected::unableToInitialize, controls + "Button/ImageScalingProperty"},
        {buttonCell, "type", "check", "switch", "flipFlop", "TypeProperty", Expected::unableToEncode,
         controls + "Button/ButtonCellElement"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attribute + " on " + c.file);
        test::ScopedContext scope;
        // Replaced before the element is made, so that the element belongs to a macOS context.
        scope.context = std::make_shared<DocumentContext>(TargetRuntime::macOS);
        const auto element = c.make(scope.context);

        const auto good = std::dynamic_pointer_cast<EnumerationProperty>(
            element->propertyForAttribute(AttributeType(c.attribute), c.good));
        ASSERT_TRUE(good);
        EXPECT_EQ(good->enumerationValue(), c.goodCase);
        EXPECT_TRUE(good->processingErrors().empty());

        // An unknown word still yields a property, not null. It has an empty enumeration value and
        // carries the error itself.
        const auto bad = std::dynamic_pointer_cast<EnumerationProperty>(
            element->propertyForAttribute(AttributeType(c.attribute), c.bad));
        ASSERT_TRUE(bad);
        EXPECT_EQ(bad->enumerationValue(), "");
        // Exactly one error is expected, and the fatal check protects front() below.
        ASSERT_EQ(bad->processingErrors().size(), 1u);
        const OndrixError& error = bad->processingErrors().front();
        EXPECT_EQ(error.file(), c.file);
        // This is the class of the property that recorded the error. It is compared separately
        // from the type stored inside the kind, which the switch checks against the table.
        EXPECT_EQ(error.type(), simpleTypeNameOf(*bad));
        // as returns a pointer that is null for a different kind, so each branch checks it before
        // reading fields.
        switch (c.kind) {
        case Expected::unableToEncode: {
            const auto* kind = error.kind().as<OndrixError::Kind::UnableToEncode>();
            ASSERT_TRUE(kind);
            EXPECT_EQ(kind->type, c.type);
            EXPECT_EQ(kind->value, c.bad);
            break;
        }
        case Expected::unableToInitialize: {
            const auto* kind = error.kind().as<OndrixError::Kind::UnableToInitialize>();
            ASSERT_TRUE(kind);
            EXPECT_EQ(kind->type, c.type);
            EXPECT_EQ(kind->value, c.bad);
            break;
        }
        case Expected::unableToEncodeEnumeration: {
            const auto* kind = error.kind().as<OndrixError::Kind::UnableToEncodeEnumeration>();
            ASSERT_TRUE(kind);
            // This kind carries the attribute in place of a class name, which is why its rows
            // leave type empty.
            EXPECT_EQ(kind->attribute.attributeName(), c.attribute);
            EXPECT_EQ(kind->value, c.bad);
            break;
        }
        }
    }
}

TEST(EnumerationTables, LineBreakModesKnowTailTruncationAndTwoWordsForMostModes)
{
    struct Row {
        std::string word;
        std::string caseName;
        bool isTail;
    };
    // Several spellings lead to one case: "truncatingTail" and "tailTruncation" both give
    // "byTruncatingTail", and these two alone are expected to set the tail flag. "clip" gives the
    // same case as "clipping" in the table above.
    const std::vector<Row> rows = {
        {"truncatingTail", "byTruncatingTail", true},     {"tailTruncation", "byTruncatingTail", true},
        {"truncatingMiddle", "byTruncatingMiddle", false}, {"middleTruncation", "byTruncatingMiddle", false},
        {"headTruncation", "byTruncatingHead", false},    {"wordWrap", "byWordWrapping", false},
        {"characterWrap", "byCharWrapping", false},       {"clip", "byClipping", false},
    };
    test::ScopedContext scope;
    // One cell serves all rows, since the word is passed with each call and not read from the
    // node.
    const auto cell = makeElement<CellElement>(test::tag("customCell", {{"id", "c"}}), scope.context);
    for (const Row& row : rows) {
        const auto property = std::dynamic_pointer_cast<LineBreakModeProperty>(
            cell->propertyForAttribute(AttributeType("lineBreakMode"), row.word));
        ASSERT_TRUE(property) << row.word;
        EXPECT_EQ(property->enumerationValue(), row.caseName) << row.word;
        EXPECT_EQ(property->isTailTruncation(), row.isTail) << row.word;
    }
}

TEST(EnumerationTables, ButtonTypesWithoutASetterAreAcceptedAndWriteNothing)
{
    test::ScopedContext scope;
    const auto cell = makeElement<ButtonCellElement>(test::tag("buttonCell", {{"id", "c"}}), scope.context);
    // "push" is a known word, so there is no error, but its property is not encodable. "radio"
    // below goes through the same attribute and is encodable, so the difference lies in the word.
    const auto push = cell->propertyForAttribute(AttributeType("type"), "push");
    EXPECT_TRUE(push->processingErrors().empty());
    EXPECT_FALSE(push->traits().isEncodable());
    EXPECT_TRUE(cell->propertyForAttribute(AttributeType("type"), "radio")->traits().isEncodable());
}

}  // namespace
}  // namespace ondrix
