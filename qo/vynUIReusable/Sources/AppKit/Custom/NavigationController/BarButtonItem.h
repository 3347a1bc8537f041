#pragma once
// An item of a bar: a small view holding either a titled button or a view of the caller's. The view is what a
// bar shows; the item holds it while no bar does.

#include "vynUIReusable/AppKit/Custom/NavigationController/OwnedView.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/Button.h"
#include "vynUIReusable/AppKit/Ladder/HeldView.h"

#include "vynUIExtensions/Common/ClosureActions.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

namespace qo {

class BarButtonItem {
public:
    // Draws outside its bounds: the button's bezel may overhang.
    class BarButtonItemView : public OwnedView {
    protected:
        void setupUI() override;
    };

    // The button, titled, fills the view.
    explicit BarButtonItem(const std::string& title);
    // The custom view fills the view; the button is made only when asked for, and never shown.
    explicit BarButtonItem(std::unique_ptr<NSView> customView);
    BarButtonItem(const std::string& title, ActionHandler handler);
    // The target is held weakly: once it is gone a click does nothing. `target` is an `NSObject` pointer or a
    // shared pointer.
    template <class TargetRef, class Target = typename std::pointer_traits<TargetRef>::element_type>
    BarButtonItem(const std::string& title, const TargetRef& target,
                  std::type_identity_t<std::function<void(Target&)>> handler)
        : BarButtonItem(title)
    {
        setHandler(target, std::move(handler));
    }
    BarButtonItem(const BarButtonItem&) = delete;
    BarButtonItem& operator=(const BarButtonItem&) = delete;
    virtual ~BarButtonItem() = default;

    // The button's title; none when it is empty. Setting none writes the empty title.
    virtual std::optional<std::string> title();
    virtual void setTitle(std::optional<std::string> title);
    // Made on first use.
    virtual Button& button();
    virtual bool isEnabled();
    virtual void setEnabled(bool enabled);

    // What a bar shows; null only once a view that held it destroyed it.
    BarButtonItemView* view() const { return view_.get(); }

    virtual void setHandler(ActionHandler handler);
    template <class TargetRef, class Target = typename std::pointer_traits<TargetRef>::element_type>
    void setHandler(const TargetRef& target, std::type_identity_t<std::function<void(Target&)>> handler)
    {
        qo::setHandler(button(), target, std::move(handler));
    }

private:
    ViewOwner<BarButtonItemView> view_;
    HeldView<Button> button_;
};

}  // namespace qo
