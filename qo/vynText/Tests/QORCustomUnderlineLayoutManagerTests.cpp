/*
 * Checks the dotted underline in two ways. Some tests draw into a recording context and compare
 * the calls with the list that `dots` works out from the glyph box. Others draw a text view into
 * an image and measure its red pixels. `Stack` holds the text objects, and `ShownStack` adds a
 * view and a scroll view around them. The image tests mark in red because `isRed` takes neither
 * black text nor a white background for it.
 */
#include "vynText/QORCustomUnderlineLayoutManager.h"
#include "vynText/QORCustomUnderlineStyle.h"
#include "vynText/QORTextStack.h"

#include "CountingDots.h"
#include "RecordingLogger.h"

#include "AppKit/NSAttributedStringKeys.h"
#include "AppKit/NSGraphicsContext.h"
#include "AppKitQt/NSScrollView.h"
#include "AppKitQt/NSTextView.h"
#include "TestSupport/RecordingCGContext.h"
#include "TestSupportGui/Grabs.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace qo;
using qo::testing::CountingDots;
using qo::testing::RecordingLogger;
using ondrix::testing::RecordingCGContext;

namespace {

NSColor::Ptr red() { return NSColor::colorWithRed(1, 0, 0, 1); }

// Translates the temporary "mark" into a blue underline colour, on the screen only.
class MarkDelegate : public NSLayoutManagerDelegate {
public:
    std::optional<Attributes> layoutManagerShouldUseTemporaryAttributes(NSLayoutManager&, const Attributes& attributes,
                                                                        bool toScreen, NSInteger, NSRange*) override
    {
        // No translation off the screen, which leaves the layout manager with the stored colour.
        if (!toScreen) return std::nullopt;
        Attributes result = attributes;
        // Without the mark the attributes go back as they came, with no underline colour added.
        if (attributes.contains("mark")) result.updateValue(NSColor::colorWithRed(0, 0, 1, 1), NSUnderlineColorAttributeName);
        return result;
    }
};

// A stack of the custom layout manager, as a source view builds it.
struct Stack {
    explicit Stack(const char* text)
        : stack(std::make_shared<NSTextStorage>(NSString(text)), std::make_shared<QORCustomUnderlineLayoutManager>(),
                std::make_shared<NSTextContainer>())
    {
    }
    NSTextStorage& storage() { return *stack.textStorage(); }
    QORCustomUnderlineLayoutManager& layoutManager()
    {
        // The cast holds because the constructor puts in this very class, and no test here
        // replaces it.
        return static_cast<QORCustomUnderlineLayoutManager&>(*stack.layoutManager());
    }

    QORTextStack stack;
};

// The calls of drawing the dotted underline of the range into a recording context.
std::vector<std::string> dottedCalls(Stack& text, NSRange range, bool toScreen = true)
{
    // The context owns the recorder; the plain pointer is kept to read the calls, which are copied
    // out before the context goes away at the end of the function.
    auto* recorder = new RecordingCGContext;
    NSGraphicsContext context(std::unique_ptr<CGContext>(recorder), toScreen);
    // The colour lookup and the stroke both work on the current context. It is reset below, before
    // this local one is gone.
    NSGraphicsContext::setCurrentContext(&context);
    CGRect fragment = text.layoutManager().lineFragmentRectForGlyphAtIndex(range.location);
    // The container origin of (10, 20) is the one that `dots` counts on.
    text.layoutManager().drawUnderlineForGlyphRange(range, QORCustomUnderlineStyle::dotted, 0, fragment, range,
                                                    CGPoint(10, 20));
    NSGraphicsContext::setCurrentContext(nullptr);
    return recorder->calls;
}

// The stroke the custom layout manager makes over the range's glyphs, of the given height, in that colour.
std::vector<std::string> dots(Stack& text, NSRange range, CGFloat height, const char* color)
{
    CGRect box = text.layoutManager().boundingRectForGlyphRange(range, *text.stack.textContainer());
    // Container origin, top of the box, the shift up, the line height and the underline offset: a
    // box at 0 with a height of 15 gives 20 + 0 - 1.25 + 15 + 1 = 34.75.
    CGFloat y = 20 + box.minY() - 1.25 + height + 1;
    auto point = [](CGFloat x, CGFloat y) { return RecordingCGContext::text(CGPoint(x, y)); };
    // The order counts: the colour is set before the path saves the graphics state, and the ends
    // lie 1.25 inside the box on either side.
    return {std::string("stroke colour ") + color, "save", "line width 2.5", "line cap round", "line dash 0 0 3.75",
            "begin path", "add path move " + point(10 + box.minX() + 1.25, y) + " line " + point(10 + box.maxX() - 1.25, y),
            "stroke", "restore"};
}

std::vector<std::string> errorLines()
{
    std::vector<std::string> lines;
    // Other levels are skipped, so ordinary trace lines do not upset the count.
    for (const auto& record : RecordingLogger::records())
        if (record.level == LogLevel::error) lines.push_back(record.message);
    return lines;
}

}  // namespace

TEST(QORCustomUnderlineLayoutManager, DrawsDotsInTheDelegatesColourThenTheStoredOneThenBlackWithOneReport)
{
    Stack text("plain dotted text");
    MarkDelegate delegate;
    text.layoutManager().setDelegate(&delegate);
    // The marked text has no font of its own in this test, so the line's own height is the one to
    // expect.
    CGFloat plainHeight = text.layoutManager().lineFragmentRectForGlyphAtIndex(6).size.height;
    // The six letters of "dotted", after "plain" and a space.
    NSRange dotted{6, 6};

    struct Case {
        const char* label;
        bool storedColor, mark, toScreen;
        const char* color;
    };
    // Each row sets what is stored, what is temporary and where the drawing goes. Black is
    // recorded as two numbers, grey 0 and alpha 1.
    const Case cases[] = {
        {"stored colour", true, false, true, "1 0 0 1"},
        {"the delegate's colour first", true, true, true, "0 0 1 1"},
        {"not to the screen: the stored colour", true, true, false, "1 0 0 1"},
        {"no colour anywhere", false, false, true, "0 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The cases share one stack, so whatever the case before left is taken off first.
        text.storage().removeAttribute(NSUnderlineColorAttributeName, {0, text.storage().length()});
        text.layoutManager().removeTemporaryAttribute("mark", {0, text.storage().length()});
        if (c.storedColor) text.storage().addAttribute(NSUnderlineColorAttributeName, red(), dotted);
        // The value 1 has no meaning, as the delegate only asks whether the key is there.
        if (c.mark) text.layoutManager().addTemporaryAttribute("mark", 1, dotted);
        // Cleared right before drawing, so that the errors counted come from this case alone.
        RecordingLogger::clear();
        EXPECT_EQ(dottedCalls(text, dotted, c.toScreen), dots(text, dotted, plainHeight, c.color));
        auto errors = errorLines();
        if (c.storedColor || c.mark) {
            EXPECT_TRUE(errors.empty());
        } else {
            // Asserted, because the next line reads the first element.
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_TRUE(errors[0].starts_with("Should never happen!. See: ")) << errors[0];
        }
    }
}

TEST(QORCustomUnderlineLayoutManager, DotsFollowTheLineHeightOfTheMarkedFont)
{
    Stack text("small big");
    NSFont big = NSFont::systemFontOfSize(26);
    // Characters 6 to 8 are "big"; the font and the colour go on the same range, whose first
    // character is the one looked up.
    text.storage().addAttributes({{NSFontAttributeName, big}, {NSUnderlineColorAttributeName, red()}}, {6, 3});
    CGFloat height = text.layoutManager().defaultLineHeightForFont(big);
    // Makes sure the big font really has a much taller line, or the comparison below could pass
    // with the ordinary height. The 4 points are slack for rounded font metrics.
    EXPECT_GT(height, 2 * text.layoutManager().defaultLineHeightForFont(NSFont::systemFontOfSize(12)) - 4);
    EXPECT_EQ(dottedCalls(text, {6, 3}), dots(text, {6, 3}, height, "1 0 0 1"));
}

TEST(QORCustomUnderlineLayoutManager, DrawsNothingForGlyphsOutsideTheText)
{
    Stack text("abc");
    text.storage().addAttribute(NSUnderlineColorAttributeName, red(), {0, 3});
    // Index 3 is just past "abc", so the call returns before it sets a colour or strokes.
    EXPECT_TRUE(dottedCalls(text, {3, 0}).empty());
}

namespace {

// A text view on the stack, in a scroll view, rendered for a reviewer at four pixels a point.
struct ShownStack : Stack {
    explicit ShownStack(const char* text) : Stack(text), scrollView(CGRect(0, 0, 240, 90))
    {
        // The base class is built first, so the container already exists when the view takes it.
        textView = new NSTextView(CGRect(0, 0, 240, 90), stack.textContainer());
        scrollView.setDocumentView(textView);
        scrollView.show();
    }
    QImage render(const char* fileName, qreal scale = 4)
    {
        QImage image(QSize(240, 90) * scale, QImage::Format_ARGB32);
        // At scale 4 the image has 960 by 360 pixels. The ratio lets the view go on painting in
        // points.
        image.setDevicePixelRatio(scale);
        // A new image has undefined contents, so it is painted white before anything is drawn.
        image.fill(Qt::white);
        scrollView.render(&image);
        testsupport::saveArtifact(image, fileName);
        return image;
    }
    // In the view's points.
    CGRect glyphBox(NSRange range)
    {
        // The layout manager measures from the container, so the container's place in the view is
        // added.
        CGPoint origin = textView->textContainerOrigin();
        return layoutManager().boundingRectForGlyphRange(range, *stack.textContainer()).offsetBy(origin.x, origin.y);
    }
    CGFloat lineBottom(NSInteger index)
    {
        // The bottom of the whole line, which a bigger font elsewhere on it can push below the box
        // of these glyphs.
        return layoutManager().lineFragmentRectForGlyphAtIndex(index).maxY() + textView->textContainerOrigin().y;
    }

    NSScrollView scrollView;
    NSTextView* textView;
};

// Asks for strong red with little green and blue. White fails on green and black on red, and a
// half covered edge pixel, about (255, 128, 128), fails too, so dots measure slightly small.
bool isRed(QRgb pixel) { return qRed(pixel) > 200 && qGreen(pixel) < 110 && qBlue(pixel) < 110; }

// The red dots of a rendered image within a box of pixels: their rows and, along the middle row, the columns
// each dot spans.
struct Dots {
    // Stays at -1 when no red is found.
    int top = -1, bottom = -1;
    std::vector<std::pair<int, int>> spans;
};

Dots dotsIn(const QImage& image, const QRect& box)
{
    Dots dots;
    // Rows are visited from top to bottom, so the first hit fixes the top and the latest one the
    // bottom.
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x) {
            if (!isRed(image.pixel(x, y))) continue;
            if (dots.top < 0) dots.top = y;
            dots.bottom = y;
        }
    if (dots.top < 0) return dots;
    // Round dots are widest here: rows 10 to 19 give row 14.
    int middle = (dots.top + dots.bottom) / 2;
    for (int x = box.left(); x <= box.right(); ++x) {
        if (!isRed(image.pixel(x, middle))) continue;
        // A column next to the last span lengthens it, and a gap starts a new one: red at 4, 5, 6,
        // 9 and 10 gives spans 4 to 6 and 9 to 10.
        if (!dots.spans.empty() && dots.spans.back().second == x - 1) dots.spans.back().second = x;
        else dots.spans.push_back({x, x});
    }
    return dots;
}

int redOutside(const QImage& image, const std::vector<QRect>& boxes)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (isRed(image.pixel(x, y)) && std::none_of(boxes.begin(), boxes.end(), [&](const QRect& box) {
                    return box.contains(x, y);
                }))
                ++count;
    return count;
}

}  // namespace

TEST(QORCustomUnderlineLayoutManager, DotsAreRoundAndEvenlySpacedAlongTheBottomOfEachLineBox)
{
    ShownStack text("plain dotted\nsmall big");
    text.storage().addAttributes({{NSUnderlineStyleAttributeName, QORCustomUnderlineStyle::dotted},
                                  {NSUnderlineColorAttributeName, red()}},
                                 {6, 6});
    // The line break is character 12 and "small big" starts at 13, which puts "big" at 19 to 21.
    text.storage().addAttributes({{NSUnderlineStyleAttributeName, QORCustomUnderlineStyle::dotted},
                                  {NSUnderlineColorAttributeName, red()},
                                  {NSFontAttributeName, NSFont::systemFontOfSize(26)}},
                                 {19, 3});
    constexpr int scale = 4;
    QImage image = text.render("dotted-underline-x4.png", scale);

    struct Mark {
        const char* label;
        NSRange range;
    };
    std::vector<QRect> boxes;
    for (Mark mark : {Mark{"12 points", {6, 6}}, Mark{"26 points", {19, 3}}}) {
        SCOPED_TRACE(mark.label);
        CGRect glyphs = text.glyphBox(mark.range);
        CGFloat bottom = text.lineBottom(mark.range.location);
        // The glyphs' width, from 4 points above the line box's bottom to 3 below.
        QRect box(int(glyphs.minX() * scale) - 4, int((bottom - 4) * scale), int(glyphs.size.width * scale) + 8, 7 * scale);
        // Kept for the check after the loop that no red lies anywhere else.
        boxes.push_back(box);
        Dots dots = dotsIn(image, box);
        // Without dots the rows are -1 and there are no spans, so nothing below could be measured.
        ASSERT_GE(dots.top, 0) << "no dots";
        // Dots 2.5 points high, centred a quarter point above the line box's bottom.
        EXPECT_NEAR(dots.bottom - dots.top + 1, 2.5 * scale, 3);
        // One is added because rows are counted inclusively: rows 40 to 49 have their centre at 45
        // pixels, which is 11.25 points.
        EXPECT_NEAR((dots.top + dots.bottom + 1) / 2.0 / scale, bottom - 0.25, 0.75);
        // 2.5 points wide, 3.75 apart, from the first glyph's left edge to no further than the last one's right.
        ASSERT_GE(dots.spans.size(), 3u);
        // About 10 pixels each, with 3 allowed for blended edges.
        for (auto [from, to] : dots.spans) EXPECT_NEAR(to - from + 1, 2.5 * scale, 3);
        for (std::size_t i = 1; i < dots.spans.size(); ++i)
            EXPECT_NEAR(dots.spans[i].first - dots.spans[i - 1].first, 3.75 * scale, 2);
        // Single gaps may be off by 2 pixels from rounding, but the average over all gaps must be
        // within half a pixel of 15, which catches a slow drift.
        double pitch = double(dots.spans.back().first - dots.spans.front().first) / double(dots.spans.size() - 1);
        EXPECT_NEAR(pitch, 3.75 * scale, 0.5);
        // The first centre is one radius, 1.25, in from the edge, so the dot itself begins at the
        // edge.
        EXPECT_NEAR(dots.spans.front().first / double(scale), glyphs.minX(), 0.75);
        EXPECT_LE(dots.spans.back().second / double(scale), glyphs.maxX() + 0.5);
        // A wider space than one step at the end would mean that a dot is missing.
        EXPECT_GT(dots.spans.back().second / double(scale), glyphs.maxX() - 3.75 - 0.5);
    }
    EXPECT_EQ(redOutside(image, boxes), 0);
    // The big font's line box is the taller one, and its dots are at its bottom.
    EXPECT_GT(text.lineBottom(19) - text.glyphBox({19, 3}).minY(), 2 * (text.lineBottom(6) - text.glyphBox({6, 6}).minY()) - 4);
}

TEST(QORCustomUnderlineLayoutManager, OnlyExactlyTheDottedStyleIsDrawnAsDotsAndOtherStylesAreThePlatforms)
{
    // Kept under its own type, so that the count can be read after the stack has taken its share.
    auto layoutManager = std::make_shared<CountingDots>();
    QORTextStack stack(std::make_shared<NSTextStorage>(NSString("marked")), layoutManager,
                       std::make_shared<NSTextContainer>());
    NSScrollView scrollView(CGRect(0, 0, 120, 30));
    auto* textView = new NSTextView(CGRect(0, 0, 120, 30), stack.textContainer());
    scrollView.setDocumentView(textView);
    NSTextStorage& storage = *stack.textStorage();
    // Stays on for all the cases, so the platform's underline is red as well.
    storage.addAttribute(NSUnderlineColorAttributeName, red(), {0, 6});
    CGRect glyphs = layoutManager->boundingRectForGlyphRange({0, 6}, *stack.textContainer());
    // Two more points at the bottom leave room for an underline just below the glyphs, and the box
    // is rounded outwards to whole pixels.
    QRect below = QRectF(glyphs.minX(), glyphs.minY(), glyphs.size.width, glyphs.size.height + 2).toAlignedRect();

    struct Case {
        const char* label;
        NSInteger style;
        bool dotted;
    };
    for (Case c : {Case{"dotted", QORCustomUnderlineStyle::dotted, true},
                   Case{"dotted with a pattern bit", QORCustomUnderlineStyle::dotted | NSUnderlineStylePatternDot, false},
                   Case{"single", NSUnderlineStyleSingle, false}}) {
        SCOPED_TRACE(c.label);
        // Takes the place of the style from the case before.
        storage.addAttribute(NSUnderlineStyleAttributeName, c.style, {0, 6});
        // Drawing from earlier cases must not count for this one.
        layoutManager->calls = 0;
        QImage image = scrollView.grab().toImage().convertToFormat(QImage::Format_ARGB32);
        // Only whether dots were drawn matters, since one grab may draw the line more than once.
        EXPECT_EQ(layoutManager->calls > 0, c.dotted);
        int red = 0;
        for (int y = below.top(); y <= below.bottom(); ++y)
            for (int x = below.left(); x <= below.right(); ++x) red += isRed(image.pixel(x, y)) ? 1 : 0;
        // Red is required in every case. Where no dots were counted, it shows that the platform
        // drew an underline instead of the text being left without one.
        EXPECT_GT(red, 0);
    }
}
