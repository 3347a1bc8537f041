#pragma once
// A button around a Qt button: a QPushButton (flat when borderless) for push and toggle buttons, a QCheckBox for
// check boxes (tristate when mixed states are allowed), a QRadioButton for radio buttons. A click, on the Qt
// button or by press and release over the view, sends the action once the state has moved on.

#include "AppKitQt/NSControl.h"

#include <memory>
#include <optional>
#include <string>

class NSImage;
class QAbstractButton;

enum class NSButtonType {
    momentaryLight = 0,
    pushOnPushOff = 1,
    toggle = 2,
    switchButton = 3,
    radio = 4,
    momentaryChange = 5,
    onOff = 6,
    momentaryPushIn = 7,
};

enum class NSBezelStyle {
    // Chosen after the button's content.
    automatic = 0,
    rounded = 1,
    regularSquare = 2,
    disclosure = 5,
    shadowlessSquare = 6,
    circular = 7,
    texturedSquare = 8,
    helpButton = 9,
    smallSquare = 10,
    texturedRounded = 11,
    roundRect = 12,
    recessed = 13,
    roundedDisclosure = 14,
    inlineStyle = 15,
};

class NSButton : public NSControl {
public:
    explicit NSButton(const CGRect& frame = CGRect());

    // Factories of bordered buttons sized to fit, of the class named (NSButton unless given); the caller owns
    // them until they are added to a view.
    template <class Button = NSButton>
    static Button* buttonWithTitle(std::string title, ActionTarget* target, std::optional<Selector> action)
    {
        auto* button = new Button;
        button->setTitle(std::move(title));
        button->takeTargetAndFit(target, std::move(action));
        return button;
    }
    template <class Button = NSButton>
    static Button* buttonWithImage(std::shared_ptr<NSImage> image, ActionTarget* target, std::optional<Selector> action)
    {
        auto* button = new Button;
        button->setImage(std::move(image));
        button->takeTargetAndFit(target, std::move(action));
        return button;
    }
    template <class Button = NSButton>
    static Button* checkboxWithTitle(std::string title, ActionTarget* target, std::optional<Selector> action)
    {
        auto* button = new Button;
        button->setButtonType(NSButtonType::switchButton);
        button->setTitle(std::move(title));
        button->takeTargetAndFit(target, std::move(action));
        return button;
    }

    NSButtonType buttonType() const { return type_; }
    void setButtonType(NSButtonType type);

    // -1 (mixed), 0 (off) or 1 (on). A click moves on: off, on, off; or with mixed states off, mixed, on, off.
    NSControlStateValue state() const { return state_; }
    void setState(NSControlStateValue state);
    bool allowsMixedState() const { return allowsMixed_; }
    void setAllowsMixedState(bool allows);
    // The state after the next click.
    NSControlStateValue nextState() const;

    virtual std::string title() const { return title_; }
    virtual void setTitle(std::string title);
    // The title with the button's font and centred, unless set; its colour and font are the Qt button's.
    NSAttributedString attributedTitle() const;
    void setAttributedTitle(NSAttributedString title);

    const std::shared_ptr<NSImage>& image() const { return image_; }
    void setImage(std::shared_ptr<NSImage> image);
    // Shown while the state is on.
    const std::shared_ptr<NSImage>& alternateImage() const { return alternateImage_; }
    void setAlternateImage(std::shared_ptr<NSImage> image);
    // The colour template images are drawn in; none draws them in the label colour.
    const NSColor::Ptr& contentTintColor() const { return tint_; }
    void setContentTintColor(NSColor::Ptr color);

    bool isBordered() const { return bordered_; }
    void setBordered(bool bordered);
    NSBezelStyle bezelStyle() const { return bezelStyle_; }
    void setBezelStyle(NSBezelStyle style) { bezelStyle_ = style; }
    // Whether the button shows pressed: between a press on it and the release, while the mouse is over it.
    bool isHighlighted() const;

    NSButtonCell* buttonCell() const { return static_cast<NSButtonCell*>(cell()); }
    QAbstractButton* qtButton() const { return button_; }

    CGSize intrinsicContentSize() const override;
    void cellDidChange() override;

    // In the window's key-view loop, as every control is on a Linux desktop: Tab reaches the button, whose Qt
    // button then has the keyboard (Space presses it) and shows its focus frame.
    bool acceptsFirstResponder() const override { return true; }

    void drawRect(const CGRect& dirtyRect) override;
    void mouseDown(const NSEvent& event) override;
    void mouseDragged(const NSEvent& event) override;
    void mouseUp(const NSEvent& event) override;

protected:
    std::unique_ptr<NSCell> makeCell() const override { return std::make_unique<NSButtonCell>(); }

private:
    // The factories' common end.
    void takeTargetAndFit(ActionTarget* target, std::optional<Selector> action);
    bool isInside(const NSEvent& event) const;
    // Makes the Qt button that the type asks for.
    void rebuild();
    void refresh();
    void clicked();

    QAbstractButton* button_ = nullptr;
    NSButtonType type_ = NSButtonType::momentaryPushIn;
    NSControlStateValue state_ = NSControlStateValueOff;
    bool allowsMixed_ = false;
    std::string title_;
    std::optional<NSAttributedString> attributedTitle_;
    std::shared_ptr<NSImage> image_;
    std::shared_ptr<NSImage> alternateImage_;
    NSColor::Ptr tint_;
    bool bordered_ = true;
    NSBezelStyle bezelStyle_ = NSBezelStyle::rounded;
    bool refreshing_ = false;
};
