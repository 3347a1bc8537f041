#include "OndrixAppUI/Document/UI/DocumentTabBarTabViewItem.h"

#include "OndrixAppUI/Preview/TabSizing.h"

#include "OndrixApp/Settings/Persisted/AppColor.h"

#include "vynUIExtensions/AppKit/Controls/NSControl+Text.h"
#include "vynUIExtensions/AppKit/Views/NSView+Helpers.h"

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
    return contentView_.get([] {
        auto view = qo::make<DocumentTabBarTabView>();
        qo::resizingWithSuperview(*view);
        return view;
    });
}

void DocumentTabBarTabViewItem::update(const DocumentTabBarItem& item) { showTitle(contentView(), item.title); }

std::optional<CGFloat> DocumentTabBarTabViewItem::preferredWidth(const DocumentTabBarItem& item, CGFloat /*height*/)
{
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
    NSView& root = *view();
    DocumentTabBarTabView& content = contentView();
    contentView_.addTo(root);
    content.setFrame(root.bounds());
}

void DocumentTabBarTabViewItem::setupHandlers()
{
    TabBarTabViewItem::setupHandlers();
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
