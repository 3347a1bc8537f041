#include "AppKit/NSAttributedStringKeys.h"
#include "AppKitQt/NSGraphicsContext.h"
#include "AppKitQt/NSLayoutManager.h"
#include "AppKitGui/QtCGContext.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

namespace {

constexpr CGFloat greatest = std::numeric_limits<CGFloat>::max();

// A document on one line, as tools write them: markup, a tab now and then, and one attribute value in Hebrew.
std::u16string oneLineMarkup(std::size_t length)
{
    std::u16string text;
    for (int element = 0; text.size() < length; ++element) {
        text += u"<view contentMode=\"scaleToFill\" id=\"v" + std::u16string(1, char16_t(u'a' + element % 26)) + u"\">";
        if (element % 7 == 3) text += u"\t";
        if (element % 11 == 5) text += u"<string key=\"text\">\u05E9\u05DC\u05D5\u05DD</string>";
        text += u"<rect key=\"frame\" x=\"0.0\" y=\"0.0\" width=\"8\" height=\"8\"/></view> ";
    }
    text.resize(length);
    return text;
}

// The text coloured in runs, some with a background, some underlined, laid out without wrapping.
struct ColouredLine {
    explicit ColouredLine(std::size_t length)
        : storage(NSString(oneLineMarkup(length))), layoutManager(std::make_shared<NSLayoutManager>()),
          container(std::make_shared<NSTextContainer>())
    {
        container->setSize(CGSize(greatest, greatest));
        layoutManager->addTextContainer(container);
        storage.addLayoutManager(layoutManager);
        const NSColor::Ptr colours[] = {NSColor::systemRedColor(), NSColor::systemBlueColor(), NSColor::systemGreenColor()};
        for (NSInteger at = 0, run = 0; at < storage.length(); at += 3 + run % 5, ++run) {
            const NSRange range{at, std::min<NSInteger>(3 + run % 5, storage.length() - at)};
            storage.addAttribute(NSForegroundColorAttributeName, colours[run % 3], range);
            if (run % 9 == 0) storage.addAttribute(NSBackgroundColorAttributeName, NSColor::systemYellowColor(), range);
            if (run % 13 == 0) storage.addAttribute(NSUnderlineStyleAttributeName, long(NSUnderlineStyleSingle), range);
        }
    }

    // The rectangle of the document drawn into an image of its size, with the selection.
    QImage draw(const QRectF& rect, NSRange selection)
    {
        QImage image(rect.size().toSize(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.translate(-rect.topLeft());
        NSGraphicsContext context(std::make_unique<QtCGContext>(painter), true);
        NSGraphicsContext::setCurrentContext(&context);
        const QColor selected(Qt::magenta);
        layoutManager->drawTextInDocumentRect(rect, true, selection, &selected);
        layoutManager->drawUnderlinesInDocumentRect(rect, true);
        NSGraphicsContext::setCurrentContext(nullptr);
        return image;
    }

    NSTextStorage storage;
    std::shared_ptr<NSLayoutManager> layoutManager;
    std::shared_ptr<NSTextContainer> container;
};

bool showsRed(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel.red() > 150 && pixel.green() < 100 && pixel.blue() < 100) return true;
        }
    return false;
}

}  // namespace

TEST(NSLayoutManagerDrawing, ALongLineIsDrawnAsTheSameLineShortEnoughToDrawWhole)
{
    // A line of 3,900 characters is drawn whole; one of 3,900 and as many again only where the rectangle shows
    // it. Where both have the same text they must look the same, from the start of the line to its middle.
    ColouredLine whole(3900), longer(7800);
    const CGRect wholeBox = whole.layoutManager->boundingRectForGlyphRange({0, 3900}, *whole.container);
    const qreal height = wholeBox.size.height;
    const qreal advance = wholeBox.size.width / 3900;
    const struct {
        const char* name;
        qreal left;
        NSRange selection;
    } cases[] = {
        {"the start", 0, {0, 0}},
        {"within, a selection from before it to inside it", 1800 * advance, {1000, 850}},
        {"within, a selection from inside it to after it", 2500.5 * advance, {2520, 1000}},
        {"within, a selection inside it", 3100 * advance, {3110, 20}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QRectF rect(c.left, 0, 60 * advance, height);
        const QImage expected = whole.draw(rect, c.selection);
        const QImage drawn = longer.draw(rect, c.selection);
        EXPECT_TRUE(showsRed(drawn)) << "the runs are coloured";
        EXPECT_EQ(drawn, expected);
    }
}

TEST(NSLayoutManagerDrawing, ARectanglePastTheEndOfALongLineDrawsNothing)
{
    ColouredLine line(7800);
    const CGRect box = line.layoutManager->boundingRectForGlyphRange({0, 7800}, *line.container);
    QImage blank(200, int(box.size.height), QImage::Format_ARGB32);
    blank.fill(Qt::white);
    EXPECT_EQ(line.draw(QRectF(box.size.width + 50, 0, 200, box.size.height), {0, 0}), blank);
}
