/*
 * Holds a text container's geometry and tells a single observer, at once, after a change.
 */
#include "AppKit/NSTextContainer.h"

NSTextContainer::NSTextContainer(CGSize size) : size_(size) {}

void NSTextContainer::setSize(CGSize size)
{
    // An equal size is not reported, so an observer that sets the same size again does not set off
    // another round.
    if (size == size_) return;
    size_ = size;
    changed();
}

void NSTextContainer::setWidthTracksTextView(bool tracks)
{
    widthTracksTextView_ = tracks;
    changed();
}

void NSTextContainer::setLineFragmentPadding(CGFloat padding)
{
    if (padding == lineFragmentPadding_) return;
    lineFragmentPadding_ = padding;
    changed();
}

void NSTextContainer::setTextView(NSTextView* textView)
{
    textView_ = textView;
    changed();
}

void NSTextContainer::changed()
{
    // Runs after the new value is stored, so the observer reads the current geometry.
    if (geometryObserver_) geometryObserver_(*this);
}
