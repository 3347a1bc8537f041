#pragma once
// What the tabs of the application's strips share. A tab's content shows a title on one line, centred and cut at
// the tail, in a semibold 10-point system font while selected and a regular 10.5-point one otherwise. Its cell
// shows an item's title, with the whole title as the tool tip, fills the cell with the content, takes the
// window's background while selected and the strip's otherwise, and is as wide as its content needs in the wider
// of the two fonts, so that selecting a tab never changes its width. Main thread only.
#include "OndrixApp/Settings/Persisted/AppColor.h"

#include "vynUI/Extensions/LayoutConstraintActivation.h"
#include "vynUI/Extensions/LayoutConstraintHolders.h"
#include "vynUIExtensions/AppKit/Controls/NSControl+Text.h"
#include "vynUIExtensions/AppKit/Views/NSView+Helpers.h"
#include "vynUIReusable/AppKit/Custom/TabBar/TabBarTabViewItem.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/C2View.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/SimpleControls.h"
#include "vynUIReusable/AppKit/Ladder/HeldView.h"
#include "vynUIReusable/AppKit/Ladder/Make.h"

#include "AppKit/NSFont.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

namespace ondrix {

// Subclasses place `titleLabel()`, which `titleLabel_` holds until they add it to a view.
class TitledTabView : public qo::C2View {
public:
    static NSFont selectedFont();
    static NSFont regularFont();

    // Made on first use, with Auto Layout, in the regular font.
    qo::Label& titleLabel();
    bool isSelected() const { return isSelected_; }
    // Applies the title font of the state, even when it does not change.
    void setSelected(bool selected);

protected:
    TitledTabView() = default;

    qo::HeldView<qo::Label> titleLabel_;

private:
    bool isSelected_ = false;
};

// The cell of a strip of `Item`s, which have a `title`, over a `Content` that is a `TitledTabView`.
template <class Item, class Content>
class TitledTabViewItem : public qo::TabBarTabViewItem<Item> {
    using Base = qo::TabBarTabViewItem<Item>;

public:
    TitledTabViewItem() = default;
    explicit TitledTabViewItem(std::unique_ptr<qo::C3View> view) : Base(std::move(view)) {}

    // Made on first use; it fills the cell.
    Content& contentView()
    {
        return contentView_.get([] { return qo::make<Content>(); });
    }

    void update(const Item& item) override { showTitle(contentView(), item.title); }
    // Measured on one content view made for that and never shown, once for each title: the fonts never change,
    // and a strip of many tabs asks for every width at each of its layouts. The height is the strip's.
    static std::optional<CGFloat> preferredWidth(const Item& item, CGFloat /*height*/)
    {
        static std::unordered_map<std::string, CGFloat> widths;
        if (auto found = widths.find(item.title); found != widths.end()) return found->second;
        Content& view = sizingView();
        showTitle(view, item.title);
        view.setSelected(false);
        const CGFloat unselected = view.fittingSize().width;
        view.setSelected(true);
        return widths[item.title] = std::max(unselected, view.fittingSize().width);
    }

    void setSelected(bool selected) override
    {
        Base::setSelected(selected);
        contentView().setSelected(selected);
        this->øview().setBackgroundColor(selected ? NSColor::windowBackgroundColor()
                                                 : AppColor::tabBarBackground().dynamic());
    }

protected:
    // The content is held over the cell by constraints rather than by its autoresizing mask: the strip places
    // its cells itself during its layout passes, and a mask translated against a cell frame that the same pass
    // then replaces would leave the content out of place.
    void setupUI() override
    {
        Base::setupUI();
        Content& content = contentView();
        contentView_.addTo(*this->view());
        qo::usingAutoLayout(content);
        qo::activate(qo::LayoutConstraintPin().edges({&content}));
    }
    void setupDefaults() override
    {
        Base::setupDefaults();
        setSelected(false);
    }

private:
    static void showTitle(Content& view, const std::string& title)
    {
        qo::setText(view.titleLabel(), title);
        view.setToolTip(title);
    }
    // Lives until the process ends, since a widget may not be destroyed after the application object.
    static Content& sizingView()
    {
        static Content* const view = qo::make<Content>().release();
        return *view;
    }

    qo::HeldView<Content> contentView_;
};

}  // namespace ondrix
