#include "OndrixAppUI/Preview/FileTabBarTabViewItem.h"

#include "OndrixAppUI/Preview/TabSizing.h"

#include "OndrixApp/Settings/Persisted/AppColor.h"

#include "vynUIExtensions/AppKit/Controls/NSControl+Text.h"
#include "vynUIExtensions/AppKit/Views/NSView+Helpers.h"

namespace ondrix {

namespace {

void showTitle(FileTabBarTabView& view, const std::string& title)
{
    qo::setText(view.titleLabel(), title);
    view.setToolTip(title);
}

}  // namespace

FileTabBarTabView& FileTabBarTabViewItem::contentView()
{
    return contentView_.get([] {
        auto view = qo::make<FileTabBarTabView>();
        qo::resizingWithSuperview(*view);
        return view;
    });
}

void FileTabBarTabViewItem::update(const FileTabBarItem& item) { showTitle(contentView(), item.title); }

std::optional<CGFloat> FileTabBarTabViewItem::preferredWidth(const FileTabBarItem& item, CGFloat /*height*/)
{
    FileTabBarTabView& view = sizingTabView<FileTabBarTabView>();
    showTitle(view, item.title);
    return widerFittingWidth(view);
}

void FileTabBarTabViewItem::setSelected(bool selected)
{
    TabBarTabViewItem::setSelected(selected);
    contentView().setSelected(selected);
    øview().setBackgroundColor(selected ? NSColor::windowBackgroundColor() : AppColor::tabBarBackground().dynamic());
}

void FileTabBarTabViewItem::setupUI()
{
    TabBarTabViewItem::setupUI();
    NSView& root = *view();
    FileTabBarTabView& content = contentView();
    contentView_.addTo(root);
    content.setFrame(root.bounds());
}

void FileTabBarTabViewItem::setupDefaults()
{
    TabBarTabViewItem::setupDefaults();
    setSelected(false);
}

}  // namespace ondrix
