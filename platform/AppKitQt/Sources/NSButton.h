#pragma once
// A push button drawn with the Qt style: a click that is released over the button sends its action.

#include "AppKitQt/NSControl.h"

#include <string>

class NSButton : public NSControl {
public:
    explicit NSButton(const CGRect& frame = CGRect());

    // A bordered button with the title, sized to fit it; the caller owns it until it is added to a view.
    static NSButton* buttonWithTitle(std::string title, ActionTarget* target, std::optional<Selector> action);

    virtual std::string title() const { return title_; }
    virtual void setTitle(std::string title);
    bool isBordered() const { return bordered_; }
    void setBordered(bool bordered);
    // Whether the button shows pressed: between a press on it and the release, while the mouse is over it.
    bool isHighlighted() const { return highlighted_; }

    CGSize intrinsicContentSize() const override;

    void drawRect(const CGRect& dirtyRect) override;
    void mouseDown(const NSEvent& event) override;
    void mouseDragged(const NSEvent& event) override;
    void mouseUp(const NSEvent& event) override;

private:
    bool isInside(const NSEvent& event) const;
    void setHighlighted(bool highlighted);

    std::string title_;
    bool bordered_ = true;
    bool highlighted_ = false;
};
