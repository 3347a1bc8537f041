#pragma once
// What the tests of the text-stack views share: a stack over a text in a known font, fragments that count
// their drawing, windows on either screen, log lines by message, and grabs saved for a reviewer.

#include "RecordingLogger.h"

#include "vynTextUI/TextKit2/Types/CTextStack.h"

#include "AppKit/NSAttributedStringKeys.h"
#include "AppKit/NSFont.h"
#include "AppKitQt/NSScreen.h"
#include "AppKitQt/NSScrollView.h"
#include "AppKitQt/NSWindow.h"
#include "TestSupportGui/Grabs.h"
#include "TextKit/NSTextLayoutManager.h"

#include <QColor>
#include <QImage>
#include <QPoint>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace qo::testing {

inline NSFont textFont(CGFloat size = 13)
{
    auto descriptor = NSFontDescriptor::fontDescriptorWithFontAttributes({.family = "Menlo"});
    return NSFont::fontWithDescriptor(descriptor, size).value_or(NSFont::systemFontOfSize(size));
}

// A new stack whose storage holds the text in the test font.
inline std::shared_ptr<CTextStack> makeStack(const NSString& text)
{
    auto stack = std::make_shared<CTextStack>(std::make_shared<NSTextLayoutManager>());
    stack->textStorage->setAttributedString(NSAttributedString(text, {{NSFontAttributeName, Any(textFont())}}));
    return stack;
}

// A plain fragment that counts how often it is drawn.
class CountingFragment : public NSTextLayoutFragment {
public:
    CountingFragment(std::shared_ptr<NSTextParagraph> element, std::optional<NSTextRange> range, int& draws)
        : NSTextLayoutFragment(std::move(element), range), draws_(draws)
    {
    }
    void drawAtPoint(CGPoint point, CGContext& context) const override
    {
        ++draws_;
        NSTextLayoutFragment::drawAtPoint(point, context);
    }

private:
    int& draws_;
};

class CountingFragments : public NSTextLayoutManagerDelegate {
public:
    std::shared_ptr<NSTextLayoutFragment> textLayoutManagerTextLayoutFragmentForLocation(
        NSTextLayoutManager&, NSTextLocation, const std::shared_ptr<NSTextParagraph>& element) override
    {
        ++made;
        return std::make_shared<CountingFragment>(element, element->elementRange(), draws);
    }
    int made = 0;
    int draws = 0;
};

inline std::shared_ptr<NSScreen> screenNamed(const std::string& name)
{
    for (const auto& screen : NSScreen::screens())
        if (screen->localizedName() == name) return screen;
    return nullptr;
}

// A shown, borderless window on the named screen whose content view is the given view.
inline std::unique_ptr<NSWindow> windowOn(const std::string& screenName, NSView* content, CGSize size)
{
    auto screen = screenNamed(screenName);
    EXPECT_TRUE(screen) << "the test environment's screen " << screenName;
    CGRect area = screen ? screen->frame() : CGRect();
    auto window = std::make_unique<NSWindow>(CGRect(area.minX() + 100, area.minY() + 100, size.width, size.height), 0);
    window->setContentView(content);
    window->makeKeyAndOrderFront();
    return window;
}

// A scroll view of the size without scrollers, whose document view is the view.
inline std::unique_ptr<NSScrollView> scrollerlessScrollView(CGSize size, NSView* document)
{
    auto scrollView = std::make_unique<NSScrollView>(CGRect(CGPoint(), size));
    scrollView->setHasVerticalScroller(false);
    scrollView->setHasHorizontalScroller(false);
    scrollView->setDocumentView(document);
    return scrollView;
}

// The caret position before the character at the offset, in the container, and where a click lands on it.
inline CGRect caretFrame(CTextStack& stack, NSInteger offset)
{
    CGRect caret;
    stack.textLayoutManager->enumerateTextSegmentsInRange(
        NSTextRange(NSTextLocation(offset)), NSTextLayoutManagerSegmentType::standard, NSTextLayoutManagerSegmentOptions::none,
        [&](std::optional<NSTextRange>, CGRect frame, CGFloat, NSTextContainer&) {
            caret = frame;
            return false;
        });
    return caret;
}

inline QPoint pointAt(CTextStack& stack, NSInteger offset)
{
    CGRect caret = caretFrame(stack, offset);
    return QPoint(int(std::lround(caret.minX())), int(caret.midY()));
}

inline std::vector<LogRecord> appKitLines(const std::string& message)
{
    std::vector<LogRecord> lines;
    for (const auto& record : RecordingLogger::records())
        if (record.name == "appKit" && record.message == message) lines.push_back(record);
    return lines;
}

inline bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

inline QImage saveGrab(QImage image, const std::string& fileName)
{
    image = image.convertToFormat(QImage::Format_ARGB32);
    testsupport::saveArtifact(image, fileName);
    return image;
}

// The colour of `over` at `alpha` on `ground`.
inline QColor blended(QColor ground, QColor over, double alpha)
{
    auto mix = [&](int g, int o) { return int(std::lround(g * (1 - alpha) + o * alpha)); };
    return QColor(mix(ground.red(), over.red()), mix(ground.green(), over.green()), mix(ground.blue(), over.blue()));
}

inline bool near(QColor a, QColor b, int tolerance = 3)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

} // namespace qo::testing
