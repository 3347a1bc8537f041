/*
 * Lays out an icon and a text field side by side in a horizontal stack and reports the field's
 * text when editing ends. Each subview is made by the first call of its accessor, so the setup
 * steps and outside callers can ask for it in any order. The cell is also the field's delegate, so
 * both the check of a typed name and the end of editing come back here.
 */
#include "vynUIReusable/AppKit/Custom/FileSystemExplorer/CFileSystemItemCellView.h"

#include "vynUI/Extensions/LayoutConstraintActivation.h"
#include "vynUI/Extensions/LayoutConstraintHolders.h"
#include "vynUIExtensions/AppKit/Containers/NSStackView+Helpers.h"
#include "vynUIExtensions/AppKit/Controls/NSControl+Text.h"
#include "vynUIExtensions/AppKit/Views/NSView+Helpers.h"

namespace qo {

// Until a superview takes them, the lazily made subviews belong to no one; setupUI adds all three.
CFileSystemItemTextField& CFileSystemItemCellView::textField()
{
    if (!textField_) textField_ = &usingAutoLayout(*make<CFileSystemItemTextField>().release());
    return *textField_;
}

NSImageView& CFileSystemItemCellView::imageView()
{
    if (!imageView_) imageView_ = &usingAutoLayout(*new NSImageView());
    return *imageView_;
}

NSStackView& CFileSystemItemCellView::mainStackView()
{
    if (!mainStackView_) mainStackView_ = &usingAutoLayout(*new NSStackView());
    return *mainStackView_;
}

void CFileSystemItemCellView::setupUI()
{
    addSubview(&mainStackView());
    NSStackView& stack = mainStackView();
    stack.setOrientation(NSUserInterfaceLayoutOrientation::horizontal);
    stack.setSpacing(6);
    // The name takes the width the icon leaves.
    stack.setDistribution(NSStackViewDistribution::fill);
    // In a filled stack the view that hugs its content least is stretched, so the raised hugging
    // keeps the icon at its own width.
    setHorizontalHugging(imageView(), NSLayoutConstraint::Priority::defaultHigh);
    qo::add(stack, &imageView(), &textField());
    CFileSystemItemTextField& field = textField();
    using Priority = NSLayoutConstraint::Priority;
    // One step above defaultHigh, 750 + 1 = 751, so the text keeps its height against constraints
    // of that priority.
    setVerticalCompressionResistance(field, Priority(Priority::defaultHigh.rawValue + 1));
    // One step below the priority of a window drag, 510 - 1 = 509, so a long name gets clipped
    // instead of stopping the user from narrowing the window.
    setHorizontalCompressionResistance(field, Priority(Priority::dragThatCanResizeWindow.rawValue - 1));
    field.setEditable(true);
    field.setDrawsBackground(false);
    field.setBezeled(false);
    field.setLineBreakMode(NSLineBreakMode::byClipping);
    field.setMaximumNumberOfLines(1);
}

void CFileSystemItemCellView::setupLayout()
{
    activate(LayoutConstraintPin().horizontalEdgesInset({&mainStackView()}, 5));
    activateLoweringLastPriority(LayoutConstraintPin().verticalEdgesInset({&mainStackView()}, 5));
}

// Without this the field would call neither controlIsValidObject nor controlTextDidEndEditing.
void CFileSystemItemCellView::setupHandlers() { textField().setDelegate(this); }

void CFileSystemItemCellView::setupDefaults()
{
    imageView().setImage(nullptr);
    imageView().setHidden(true);
}

// Fires at each end of editing, even when the text is unchanged; comparing it with the old name is
// left to the listener.
void CFileSystemItemCellView::controlTextDidEndEditing(const NSNotification&) { onDidEndEditing.fire(text(textField())); }

// Refusing the object keeps the field in editing. An empty string and a value that is no string
// are refused, while a single space passes.
bool CFileSystemItemCellView::controlIsValidObject(NSControl&, const Any& object)
{
    auto name = object.as<std::string>();
    return name && !name->empty();
}

}  // namespace qo
