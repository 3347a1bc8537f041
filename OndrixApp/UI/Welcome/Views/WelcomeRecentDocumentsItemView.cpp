/*
 * Lays out an icon beside two stacked labels and fills them from a file's URL. setupUI nests the
 * label stack in the main stack, and setupLayout pins the main stack to the row. The table reuses
 * these views, so configure overwrites both texts and both tooltips on each call. Text colour is
 * separate: setSelected alone changes it after the labels are made.
 */
#include "OndrixAppUI/Welcome/Views/WelcomeRecentDocumentsItemView.h"

#include "OndrixApp/MediaAsset.h"

#include "vynFoundationExtensions/FileManagerExtensions.h"
#include "vynFoundationExtensions/PlatformColor.h"
#include "vynUI/DynamicColor.h"
#include "vynUI/Extensions/LayoutConstraintActivation.h"
#include "vynUI/Extensions/LayoutConstraintHolders.h"
#include "vynUIExtensions/AppKit/Containers/NSStackView+Helpers.h"
#include "vynUIExtensions/AppKit/Views/NSView+Helpers.h"

#include "AppKit/NSFont.h"
#include "AppKit/NSImage.h"
#include "Foundation/NSPathUtilities.h"
#include "Foundation/URL.h"

namespace ondrix {

namespace {

using Priority = NSLayoutConstraint::Priority;
using Orientation = NSLayoutConstraint::Orientation;
using qo::PlatformColor;

const NSColor::Ptr& textColor()
{
    static const qo::DynamicColor color(PlatformColor::rgb141414(), PlatformColor::rgbDEDEDE());
    static const NSColor::Ptr dynamic = color.dynamic();
    return dynamic;
}

// The low horizontal compression resistance lets a label become narrower than its text, so a long
// name is cut and does not widen the row. Cutting in the middle keeps both the start and the file
// extension visible.
std::unique_ptr<qo::Label> makeLabel(CGFloat fontSize, NSFontWeight weight)
{
    auto label = std::make_unique<qo::Label>();
    label->setContentCompressionResistancePriority(Priority(250), Orientation::horizontal);
    label->setMaximumNumberOfLines(1);
    label->setLineBreakMode(NSLineBreakMode::byTruncatingMiddle);
    label->setFont(NSFont::systemFontOfSize(fontSize, weight));
    label->setTextColor(textColor());
    return label;
}

}  // namespace

// With the home folder "/Users/me", "/Users/me/Docs/Main.xib" becomes "~/Docs/Main.xib", while
// "/Users/me2/Main.xib" is left alone because the match must end at a path separator.
std::string WelcomeRecentDocumentsItemView::shownPath(const std::string& path, const std::optional<std::string>& home)
{
    return home ? NSStringPath::stringByAbbreviatingWithTildeInPath(path, *home) : path;
}

qo::StackView& WelcomeRecentDocumentsItemView::mainStackView()
{
    return mainStackView_.get([] {
        auto stack = qo::make<qo::StackView>(NSUserInterfaceLayoutOrientation::horizontal);
        qo::spacing(*stack, 8);
        return stack;
    });
}

qo::ImageView& WelcomeRecentDocumentsItemView::iconImageView()
{
    return iconImageView_.get([] {
        std::shared_ptr<NSImage> image = MediaAsset::Welcome::storyboardFileIcon.image();
        // The image's size has to be read before the next line moves the image away.
        auto view = std::make_unique<qo::ImageView>(CGRect(CGPoint(), image->size()));
        view->setImage(std::move(image));
        view->setEditable(false);
        return view;
    });
}

qo::StackView& WelcomeRecentDocumentsItemView::labelsStackView()
{
    return labelsStackView_.get([] { return qo::make<qo::StackView>(NSUserInterfaceLayoutOrientation::vertical); });
}

qo::Label& WelcomeRecentDocumentsItemView::fileLabel()
{
    return fileLabel_.get([] { return makeLabel(13, NSFontWeightMedium); });
}

qo::Label& WelcomeRecentDocumentsItemView::directoryLabel()
{
    return directoryLabel_.get([] { return makeLabel(11, NSFontWeightRegular); });
}

void WelcomeRecentDocumentsItemView::configure(const URL& url) { configure(url, qo::realHomeDirectoryPath()); }

void WelcomeRecentDocumentsItemView::configure(const URL& url, const std::optional<std::string>& home)
{
    // For "/Users/me/Docs/Main.xib" in the home folder "/Users/me", the labels read "Main.xib" and
    // "~/Docs". Both tooltips carry "~/Docs/Main.xib", since either label may be truncated.
    const std::string shown = shownPath(url.path(), home);
    fileLabel().setStringValue(url.lastPathComponent());
    directoryLabel().setStringValue(NSStringPath::stringByDeletingLastPathComponent(shown));
    fileLabel().setToolTip(shown);
    directoryLabel().setToolTip(shown);
}

void WelcomeRecentDocumentsItemView::setSelected(bool selected)
{
    TableRowItemView::setSelected(selected);
    // Deselecting restores the same shared colour that makeLabel gave the labels, so a reused row
    // returns to its initial look.
    const NSColor::Ptr color = selected ? PlatformColor::rgbFDFDFD() : textColor();
    fileLabel().setTextColor(color);
    directoryLabel().setTextColor(color);
}

void WelcomeRecentDocumentsItemView::setupUI()
{
    // Each accessor is called before its holder gives the view away, since there would be nothing
    // to hand over otherwise. The accessors still reach the views afterwards, as the lines below
    // rely on.
    mainStackView();
    mainStackView_.addTo(*this);
    iconImageView();
    labelsStackView();
    qo::add(mainStackView(), iconImageView_.release(), labelsStackView_.release());
    mainStackView().setEdgeInsets(NSEdgeInsets{10, 12, 10, 12});
    mainStackView().setDistribution(NSStackViewDistribution::fill);

    qo::ImageView& icon = iconImageView();
    // At priority 1000 the icon is never squeezed; when the row is narrow, the labels with their
    // 250 give way.
    icon.setContentCompressionResistancePriority(Priority(1000), Orientation::vertical);
    icon.setContentCompressionResistancePriority(Priority(1000), Orientation::horizontal);

    fileLabel();
    directoryLabel();
    qo::add(labelsStackView(), fileLabel_.release(), directoryLabel_.release());
    labelsStackView().setAlignment(NSStackView::Attribute::leading);
    qo::spacing(labelsStackView(), 2);
    labelsStackView().setDistribution(NSStackViewDistribution::fill);
}

void WelcomeRecentDocumentsItemView::setupLayout()
{
    // Pinning the edges ties the row's height to its content, which the table's automatic row
    // heights depend on: 10 points of inset above and below the taller of the icon and the labels.
    qo::activate(qo::LayoutConstraintPin().edges({&mainStackView()}));
}

}  // namespace ondrix
