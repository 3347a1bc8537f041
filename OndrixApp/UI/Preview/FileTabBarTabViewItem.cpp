#include "OndrixAppUI/Preview/FileTabBarTabViewItem.h"

#include "OndrixApp/Settings/Persisted/AppColor.h"

#include "vynUIExtensions/AppKit/Controls/NSControl+Text.h"
#include "vynUIExtensions/AppKit/Views/NSView+Helpers.h"

#include <algorithm>

namespace ondrix {

namespace {

void showTitle(FileTabBarTabView& view, const std::string& title)
{
    qo::setText(view.titleLabel(), title);
    view.setToolTip(title);
}

// Lives until the process ends: a widget may not be destroyed after the application object.
FileTabBarTabView& sizingView()
{
    static FileTabBarTabView* const view = qo::make<FileTabBarTabView>().release();
    return *view;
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
    FileTabBarTabView& view = sizingView();
    showTitle(view, item.title);
    view.setSelected(false);
    view.titleLabel().setFont(FileTabBarTabView::regularFont());
    CGFloat regular = view.fittingSize().width;
    view.setSelected(true);
    view.titleLabel().setFont(FileTabBarTabView::selectedFont());
    CGFloat selected = view.fittingSize().width;
    return std::max(regular, selected);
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
