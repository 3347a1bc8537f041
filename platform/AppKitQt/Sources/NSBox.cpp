/*
 * Arranges a decorative Qt group box and a content view inside one view, and paints the fill and
 * border itself when the group box is hidden. Changes to the title, its position, the box type,
 * the margins, the border width or the size end in `tile`, which fits the group box to the view
 * and the content view to `contentRect`. That rectangle is the bounds less the frame, then less
 * the margins. `sizeToFit` works the other way, from the subviews outwards.
 */
#include "AppKitQt/NSBox.h"

#include "AppKitQt/NSGraphicsContext.h"
#include "AppKitGui/QtConversions.h"

#include <QGroupBox>

#include <algorithm>
#include <vector>

NSBox::NSBox(const CGRect& frame) : NSView(frame), frame_(new QGroupBox(this))
{
    frame_->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Kept beneath the content view, and transparent to the mouse, so the decoration neither
    // covers the content nor takes its clicks.
    frame_->lower();
    refreshFrame();
    setContentView(new NSView);
}

NSBox::~NSBox() = default;

void NSBox::setContentView(NSView* view)
{
    // Without this return, setting the current view again would remove it as the old one.
    if (view == contentView_) return;
    NSView* old = contentView_;
    contentView_ = view;
    // A former content view that has since been moved to another superview is left there.
    if (old && old->superview() == this) old->removeFromSuperview();
    if (!view) return;
    view->setTranslatesAutoresizingMaskIntoConstraints(true);
    view->setAutoresizingMask(AutoresizingMask::width | AutoresizingMask::height);
    if (view->superview() != this) addSubview(view);
    tile();
}

void NSBox::setContentViewMargins(const CGSize& margins)
{
    margins_ = CGSize(std::max<CGFloat>(margins.width, 0), std::max<CGFloat>(margins.height, 0));
    tile();
}

void NSBox::setTitle(std::string title)
{
    title_ = std::move(title);
    refreshFrame();
}

void NSBox::setTitlePosition(NSTitlePosition position)
{
    titlePosition_ = position;
    refreshFrame();
}

void NSBox::setBoxType(NSBoxType type)
{
    boxType_ = type;
    refreshFrame();
}

void NSBox::setFillColor(NSColor::Ptr color)
{
    fillColor_ = std::move(color);
    update();
}

void NSBox::setBorderColor(NSColor::Ptr color)
{
    borderColor_ = std::move(color);
    update();
}

void NSBox::setBorderWidth(CGFloat width)
{
    borderWidth_ = std::max<CGFloat>(width, 0);
    tile();
    update();
}

void NSBox::refreshFrame()
{
    // `title_` keeps its text under `noTitle`, so switching back to `atTop` shows it again.
    frame_->setTitle(titlePosition_ == NSTitlePosition::noTitle ? QString() : toQString(title_));
    frame_->setVisible(showsFrame());
    tile();
}

CGRect NSBox::interiorRect() const
{
    CGRect all = bounds();
    if (!showsFrame()) {
        CGFloat border = borderColor_ ? borderWidth_ : 0;
        return all.insetBy(border, border);
    }
    // The group box's margins hold its border and title; the box is not flipped, so the top is the far edge.
    QMargins m = frame_->contentsMargins();
    // With group box margins of 3 left, 20 top, 3 right and 3 bottom, a box of 100 × 60 leaves an
    // interior at (3, 3) of 94 × 37.
    return CGRect(all.origin.x + m.left(), all.origin.y + m.bottom(), std::max<CGFloat>(all.size.width - m.left() - m.right(), 0),
                  std::max<CGFloat>(all.size.height - m.top() - m.bottom(), 0));
}

CGRect NSBox::contentRect() const
{
    CGRect inner = interiorRect();
    // Margins are capped at half the interior so the inset cannot turn the size negative: a width
    // of 6 with margins of 5 is inset by 3 and ends at 0.
    CGFloat dx = std::min(margins_.width, inner.size.width / 2), dy = std::min(margins_.height, inner.size.height / 2);
    return inner.insetBy(dx, dy);
}

void NSBox::tile()
{
    frame_->setGeometry(0, 0, qRound(frame().size.width), qRound(frame().size.height));
    if (contentView_) contentView_->setFrame(contentRect());
    update();
}

void NSBox::setFrameSize(const CGSize& size)
{
    // The base class goes first because `tile` reads the new size from `frame()`.
    NSView::setFrameSize(size);
    tile();
}

void NSBox::sizeToFit()
{
    QMargins m = showsFrame() ? frame_->contentsMargins() : QMargins();
    CGFloat border = !showsFrame() && borderColor_ ? 2 * borderWidth_ : 0;
    CGSize chrome(m.left() + m.right() + border + 2 * margins_.width, m.top() + m.bottom() + border + 2 * margins_.height);
    CGRect enclosing;
    if (contentView_) {
        std::vector<NSView*> views = contentView_->subviews();
        // The first frame starts the union, so the default rectangle does not stretch it to the
        // origin.
        for (std::size_t i = 0; i < views.size(); ++i)
            enclosing = i == 0 ? views[i]->frame() : enclosing.unionWith(views[i]->frame());
        for (NSView* view : views) {
            CGRect f = view->frame();
            // Subviews at x 10 and 70 in an enclosure starting at 10 move to 0 and 60, keeping
            // their distances.
            view->setFrameOrigin(CGPoint(f.origin.x - enclosing.origin.x, f.origin.y - enclosing.origin.y));
        }
    }
    CGSize size(enclosing.size.width + chrome.width, enclosing.size.height + chrome.height);
    if (showsFrame() && titlePosition_ != NSTitlePosition::noTitle)
        size.width = std::max(size.width, CGFloat(frame_->minimumSizeHint().width()));
    setFrameSize(size);
}

void NSBox::drawRect(const CGRect&)
{
    if (showsFrame()) return;
    auto* context = NSGraphicsContext::currentContext();
    if (!context) return;
    CGRect all = bounds();
    if (fillColor_) {
        fillColor_->setFill();
        context->cgContext().fillRect(all);
    }
    if (borderColor_ && borderWidth_ > 0) {
        borderColor_->setStroke();
        context->cgContext().setLineWidth(borderWidth_);
        // A stroke is centred on its path, so half the width is inset to keep the whole line
        // within the bounds.
        context->cgContext().strokeRect(all.insetBy(borderWidth_ / 2, borderWidth_ / 2));
    }
}
