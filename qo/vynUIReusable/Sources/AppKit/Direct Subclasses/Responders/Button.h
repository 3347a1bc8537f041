#pragma once
// A button with a rounded bezel, laid out with Auto Layout, whose title can carry a colour of its own. Once a
// title colour is stored, every new title is shown in it.

#include "vynUIReusable/AppKit/Direct Subclasses/Responders/C0Button.h"

#include "vynFoundationObservables/ModifyThroughCopy.h"
#include "vynUIExtensions/AppKit/Controls/NSButton+Make.h"
#include "vynUIExtensions/Common/ClosureActions.h"

#include <memory>
#include <string>
#include <utility>

namespace qo {

class Button : public C0Button {
public:
    explicit Button(const CGRect& frame = CGRect());

    // Factories of the class named, bordered and sized to fit.
    // The title in the colour, then borderless, over the background colour of its button cell.
    template <class B = Button>
    static std::unique_ptr<B> makeButton(std::string title, NSColor::Ptr titleColor, NSColor::Ptr backgroundColor)
    {
        std::unique_ptr<B> button(qo::makeButton<B>(std::move(title), true));
        button->setTitleColor(std::move(titleColor));
        button->setBordered(false);
        if (auto* cell = dynamic_cast<NSButtonCell*>(button->cell())) cell->setBackgroundColor(std::move(backgroundColor));
        return button;
    }
    template <class B = Button>
    static std::unique_ptr<B> makeButton(std::string title, NSColor::Ptr titleColor)
    {
        std::unique_ptr<B> button(qo::makeButton<B>(std::move(title), true));
        button->setTitleColor(std::move(titleColor));
        return button;
    }
    // A click runs the closure.
    template <class B = Button>
    static std::unique_ptr<B> makeButton(std::string title, ActionHandler handler)
    {
        std::unique_ptr<B> button(qo::makeButton<B>(std::move(title), true));
        setHandler(*button, std::move(handler));
        return button;
    }

    // The stored title colour; none leaves the title in the platform's colour.
    const NSColor::Ptr& titleColorValue() const { return titleColorValue_; }
    void setTitleColorValue(NSColor::Ptr color) { titleColorValue_ = std::move(color); }

    // The stored colour, white when none is stored.
    NSColor::Ptr titleColor() const;
    // Stores the colour and shows the title in it.
    void setTitleColor(NSColor::Ptr color);
    // Changes the current title colour; the result is stored and shown also when the change throws.
    template <class Modify>
    void modifyTitleColor(Modify&& modify)
    {
        detail::modifyThroughCopy(titleColor(), std::forward<Modify>(modify),
                                  [this](NSColor::Ptr color) { setTitleColor(std::move(color)); });
    }
    // Sets the attributed title: the title in the button's font, in the colour.
    virtual void applyTitleColor(const NSColor::Ptr& color);

    // A stored title colour is applied to the new title.
    void setTitle(std::string title) override;

private:
    NSColor::Ptr titleColorValue_;
};

}  // namespace qo
