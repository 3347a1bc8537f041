#include "AppKitQt/NSButton.h"

#include "AppKitQt/NSGraphicsContext.h"
#include "AppKitQt/QtConversions.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

NSButton::NSButton(const CGRect& frame) : NSControl(frame) {}

NSButton* NSButton::buttonWithTitle(std::string title, ActionTarget* target, std::optional<Selector> action)
{
    auto* button = new NSButton;
    button->setTitle(std::move(title));
    button->setTarget(target);
    button->setAction(std::move(action));
    button->setFrameSize(button->intrinsicContentSize());
    return button;
}

void NSButton::setTitle(std::string title)
{
    title_ = std::move(title);
    invalidateIntrinsicContentSize();
    update();
}

void NSButton::setBordered(bool bordered)
{
    bordered_ = bordered;
    invalidateIntrinsicContentSize();
    update();
}

CGSize NSButton::intrinsicContentSize() const
{
    QStyleOptionButton option;
    option.initFrom(this);
    option.text = toQString(title_);
    QSize text = fontMetrics().size(Qt::TextShowMnemonic, option.text);
    if (!bordered_) return {CGFloat(text.width()), CGFloat(text.height())};
    QSize size = style()->sizeFromContents(QStyle::CT_PushButton, &option, text, this);
    return {CGFloat(size.width()), CGFloat(size.height())};
}

void NSButton::drawRect(const CGRect&)
{
    QPainter& painter = currentPainter();
    QStyleOptionButton option;
    option.initFrom(this);
    // Controls are flipped: bounds coordinates run as the widget's.
    option.rect = toQRect(bounds());
    option.text = toQString(title_);
    if (highlighted_) option.state |= QStyle::State_Sunken;
    else option.state |= QStyle::State_Raised;
    if (!bordered_) option.features |= QStyleOptionButton::Flat;
    style()->drawControl(bordered_ ? QStyle::CE_PushButton : QStyle::CE_PushButtonLabel, &option, &painter, this);
}

bool NSButton::isInside(const NSEvent& event) const
{
    return bounds().contains(convertPointFromView(event.locationInWindow(), nullptr));
}

void NSButton::setHighlighted(bool highlighted)
{
    if (highlighted == highlighted_) return;
    highlighted_ = highlighted;
    update();
}

void NSButton::mouseDown(const NSEvent&)
{
    if (isEnabled()) setHighlighted(true);
}

void NSButton::mouseDragged(const NSEvent& event)
{
    if (isEnabled()) setHighlighted(isInside(event));
}

void NSButton::mouseUp(const NSEvent& event)
{
    if (!isEnabled()) return;
    setHighlighted(false);
    if (isInside(event)) sendAction(action(), target());
}
