/*
 * Shows a file's title in its tab cell, measures the width it needs and switches the cell's look
 * on selection.
 */
#include "OndrixAppUI/Preview/FileTabBarTabViewItem.h"

#include "OndrixAppUI/Preview/TabCell.h"

#include "OndrixApp/Settings/Persisted/AppColor.h"

#include "vynUIExtensions/AppKit/Controls/NSControl+Text.h"

namespace ondrix {

namespace {

void showTitle(FileTabBarTabView& view, const std::string& title)
{
    qo::setText(view.titleLabel(), title);
    // The tooltip gives the full name when the tab cuts the title.
    view.setToolTip(title);
}

}  // namespace

FileTabBarTabView& FileTabBarTabViewItem::contentView()
{
    return contentView_.get([] { return qo::make<FileTabBarTabView>(); });
}

void FileTabBarTabViewItem::update(const FileTabBarItem& item) { showTitle(contentView(), item.title); }

std::optional<CGFloat> FileTabBarTabViewItem::preferredWidth(const FileTabBarItem& item, CGFloat /*height*/)
{
    // Measures in a separate sizing view, so the title on show is left untouched.
    FileTabBarTabView& view = sizingTabView<FileTabBarTabView>();
    showTitle(view, item.title);
    return widerFittingWidth(view);
}

void FileTabBarTabViewItem::setSelected(bool selected)
{
    TabBarTabViewItem::setSelected(selected);
    // The content view changes the title's font, while the cell's own view changes the background.
    contentView().setSelected(selected);
    øview().setBackgroundColor(selected ? NSColor::windowBackgroundColor() : AppColor::tabBarBackground().dynamic());
}

void FileTabBarTabViewItem::setupUI()
{
    TabBarTabViewItem::setupUI();
    contentView();
    fillCell(*view(), contentView_);
}

void FileTabBarTabViewItem::setupDefaults()
{
    TabBarTabViewItem::setupDefaults();
    // Applies the unselected look at once, so a new tab has the strip's background before any
    // selection.
    setSelected(false);
}

}  // namespace ondrix
