/*
 * Checks the layout manager delegate against a data source that answers from tables, comparing
 * both the attribute tables that reload() builds and the attributes handed back for drawing. A
 * test fills the source through statusSource(), passes its address to the delegate, calls
 * reload(), and then reads customAttributes() or asks for a translation. The source is held by
 * address, so its scope in a test decides how long the delegate can reach it. Expected values
 * reuse the very colour objects that fill the tables.
 */
#include "vynTextUI/QORSourceViewLayoutManagerDelegate.h"

#include "AppKit/NSAttributedStringKeys.h"
#include "AppKit/NSColor.h"

#include <gtest/gtest.h>

using namespace qo;

namespace {

using Attributes = NSAttributedString::Attributes;
using Delegate = QORSourceViewLayoutManagerDelegate;

// Answers from fixed tables, and notes every question.
class FakeDataSource : public QORSourceViewLayoutManagerDatasource {
public:
    using Answers = std::map<std::pair<std::string, int>, Any>;

    Answers backgrounds, styles, colors;
    std::vector<std::pair<std::string, int>> questions;

    Any backgroundColorForAttributeWithName(const NSAttributedString::Key& name, const Any& value) override
    {
        return answer(backgrounds, name, value);
    }
    Any underlineStyleForAttributeWithName(const NSAttributedString::Key& name, const Any& value) override
    {
        return answer(styles, name, value);
    }
    Any underlineColorForAttributeWithName(const NSAttributedString::Key& name, const Any& value) override
    {
        return answer(colors, name, value);
    }

private:
    // The question is noted before the lookup, so codes without an entry are recorded as well. A
    // value with no integer reading counts as code -1. A missing entry gives an empty Any, which
    // tells the delegate that this code has no such attribute.
    Any answer(const Answers& answers, const std::string& name, const Any& value)
    {
        int code = int(value.intValue().value_or(-1));
        questions.push_back({name, code});
        auto found = answers.find({name, code});
        return found == answers.end() ? Any() : found->second;
    }
};

// Colours are equal as objects, so each is made once.
NSColor::Ptr gray()
{
    static const NSColor::Ptr color = NSColor::colorWithWhite(0.5, 1);
    return color;
}
NSColor::Ptr orange()
{
    static const NSColor::Ptr color = NSColor::colorWithRed(1, 0.5, 0, 0.75);
    return color;
}

// The status builder's shape: backgrounds for highlighted marks, dotted underlines for normal ones, with some
// entries left half given.
FakeDataSource statusSource()
{
    // Code 2 has a style and a colour, code 3 a style alone and code 4 a colour alone, so of the
    // normal marks just code 2 may survive reload(). Code 6 is the highest one the delegate asks
    // about, which puts an entry on the edge of the range.
    FakeDataSource source;
    source.backgrounds = {{{Delegate::highlightedMarkKey, 1}, gray()}, {{Delegate::highlightedMarkKey, 6}, orange()}};
    source.styles = {{{Delegate::normalMarkKey, 2}, 17}, {{Delegate::normalMarkKey, 3}, 17}};
    source.colors = {{{Delegate::normalMarkKey, 2}, orange()}, {{Delegate::normalMarkKey, 4}, orange()}};
    return source;
}

NSLayoutManager& anyLayoutManager()
{
    static NSLayoutManager layoutManager;
    return layoutManager;
}

}  // namespace

TEST(QORSourceViewLayoutManagerDelegate, ReloadKeepsBackgroundsAndUnderlinesWithBothStyleAndColour)
{
    FakeDataSource source = statusSource();
    Delegate delegate;
    delegate.setDataSource(&source);
    delegate.reload();

    // The outer table goes by mark key, the inner one by code. Codes 3 and 4 are left out because
    // half an underline is dropped.
    Delegate::CustomAttributes expected;
    expected.updateValue(Delegate::MarkAttributes{{2, Attributes{{NSUnderlineStyleAttributeName, 17},
                                                                 {NSUnderlineColorAttributeName, orange()}}}},
                         Delegate::normalMarkKey);
    expected.updateValue(Delegate::MarkAttributes{{1, Attributes{{NSBackgroundColorAttributeName, gray()}}},
                                                  {6, Attributes{{NSBackgroundColorAttributeName, orange()}}}},
                         Delegate::highlightedMarkKey);
    EXPECT_EQ(delegate.customAttributes(), expected);
    // Every code from 0 to 6 of both keys, normal marks first, each asked once of every question.
    std::vector<std::pair<std::string, int>> asked;
    // Two keys, seven codes and three questions make 42 entries. The order of the three questions
    // within a code is left open, since the source notes the name and code but not which method
    // was called.
    for (const auto& key : {Delegate::normalMarkKey, Delegate::highlightedMarkKey})
        for (int code = 0; code <= 6; ++code)
            for (int question = 0; question < 3; ++question) asked.push_back({key, code});
    EXPECT_EQ(source.questions, asked);
}

TEST(QORSourceViewLayoutManagerDelegate, WithoutADataSourceNothingIsLeft)
{
    Delegate delegate;
    delegate.reload();
    EXPECT_EQ(delegate.customAttributes().size(), 0u);
    {
        // The source dies at the end of this block while the delegate still refers to it;
        // dataSource() must then read null instead of a stale address.
        FakeDataSource source = statusSource();
        delegate.setDataSource(&source);
        delegate.reload();
        // The size counts mark keys, not codes: one normal, one highlighted.
        EXPECT_EQ(delegate.customAttributes().size(), 2u);
    }
    EXPECT_EQ(delegate.dataSource(), nullptr);
    delegate.reload();
    EXPECT_EQ(delegate.customAttributes().size(), 0u);
    // With the tables emptied, a code that had an entry before passes through as it came. The call
    // also has to accept null for the effective range.
    auto shown = delegate.layoutManagerShouldUseTemporaryAttributes(anyLayoutManager(), {{Delegate::normalMarkKey, 2}},
                                                                    true, 0, nullptr);
    EXPECT_EQ(shown, (Attributes{{Delegate::normalMarkKey, 2}}));
}

TEST(QORSourceViewLayoutManagerDelegate, MarksBecomeTheirDrawingAttributesOnScreenAndOthersPassUnchanged)
{
    FakeDataSource source = statusSource();
    Delegate delegate;
    delegate.setDataSource(&source);
    delegate.reload();
    // Handed to every case below as the in-out range around index 3, and expected back unchanged.
    NSRange effective{3, 4};

    struct Case {
        const char* label;
        Attributes temporary;
        bool toScreen;
        std::optional<Attributes> drawn;
    };
    // No value and an empty set are different answers: printing gives no value even for empty
    // input, while the screen gives an empty set. A translated mark loses its own key and its
    // neighbours stay. Code 3 was dropped by reload(), so its mark is returned as it is, and 6.0
    // must find the entry stored under 6.
    const Case cases[] = {
        {"printing", {{Delegate::normalMarkKey, 2}}, false, std::nullopt},
        {"printing nothing", {}, false, std::nullopt},
        {"nothing", {}, true, Attributes()},
        {"an underline mark", {{Delegate::normalMarkKey, 2}}, true,
         Attributes{{NSUnderlineStyleAttributeName, 17}, {NSUnderlineColorAttributeName, orange()}}},
        {"a background mark among others",
         {{"NSToolTip", NSString("Unknown tag")}, {Delegate::highlightedMarkKey, 1}, {"other", 1}}, true,
         Attributes{{"NSToolTip", NSString("Unknown tag")}, {NSBackgroundColorAttributeName, gray()}, {"other", 1}}},
        {"a code without an entry", {{Delegate::normalMarkKey, 3}}, true, Attributes{{Delegate::normalMarkKey, 3}}},
        {"a code as a real number", {{Delegate::highlightedMarkKey, 6.0}}, true,
         Attributes{{NSBackgroundColorAttributeName, orange()}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(delegate.layoutManagerShouldUseTemporaryAttributes(anyLayoutManager(), c.temporary, c.toScreen, 3,
                                                                     &effective),
                  c.drawn);
        EXPECT_EQ(effective, NSMakeRange(3, 4));
    }
}
