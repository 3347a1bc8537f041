/*
 * Binds a tab's item to its cell. update() and the static preferredWidth() both go through
 * showTitle(), so the width measured is that of the title as shown. setSelected() keeps the base
 * class, the title view and the cell's background in step, and setupDefaults() calls it with false
 * to give a new cell its unselected look.
 */
#include "OndrixAppUI/Document/UI/DocumentTabBarTabViewItem.h"

#include "OndrixAppUI/Preview/TabCell.h"

#include "OndrixApp/Settings/Persisted/AppColor.h"

#include "vynUIExtensions/AppKit/Controls/NSControl+Text.h"

namespace ondrix {

namespace {

void showTitle(DocumentTabBarTabView& view, const std::string& title)
{
    qo::setText(view.titleLabel(), title);
    view.setToolTip(title);
}

}  // namespace

DocumentTabBarTabView& DocumentTabBarTabViewItem::contentView()
{
    return contentView_.get([] { return qo::make<DocumentTabBarTabView>(); });
}

void DocumentTabBarTabViewItem::update(const DocumentTabBarItem& item) { showTitle(contentView(), item.title); }

std::optional<CGFloat> DocumentTabBarTabViewItem::preferredWidth(const DocumentTabBarItem& item, CGFloat /*height*/)
{
    // The sizing view is shared between calls, so the title must be set before measuring, or the
    // previous title's width would come back.
    DocumentTabBarTabView& view = sizingTabView<DocumentTabBarTabView>();
    showTitle(view, item.title);
    return widerFittingWidth(view);
}

void DocumentTabBarTabViewItem::setSelected(bool selected)
{
    TabBarTabViewItem::setSelected(selected);
    contentView().setSelected(selected);
    øview().setBackgroundColor(selected ? NSColor::windowBackgroundColor() : AppColor::tabBarBackground().dynamic());
}

void DocumentTabBarTabViewItem::setupUI()
{
    TabBarTabViewItem::setupUI();
    contentView();
    fillCell(*view(), contentView_);
}

void DocumentTabBarTabViewItem::setupHandlers()
{
    TabBarTabViewItem::setupHandlers();
    // Weak, because the cell holds the content view and with it this closure.
    const NSWeakReference<DocumentTabBarTabViewItem> weak(this);
    contentView().onClose.set([weak] {
        if (DocumentTabBarTabViewItem* cell = weak.get()) cell->onClose.fire();
    });
}

void DocumentTabBarTabViewItem::setupDefaults()
{
    TabBarTabViewItem::setupDefaults();
    setSelected(false);
}

}  // namespace ondrix
