#pragma once
// A control: a view that sends an action to a target, or along the responder chain when it has none.
// Controls are flipped. A control around a Qt widget keeps the widget over its bounds; the widget's mouse events
// reach the control's recognizers and tracking areas too.

#include "AppKitQt/NSCell.h"
#include "AppKitQt/NSView.h"

#include <memory>
#include <optional>

class NSControl;
class QLineEdit;

inline const NSNotificationName NSControlTextDidBeginEditingNotification = "NSControlTextDidBeginEditingNotification";
inline const NSNotificationName NSControlTextDidChangeNotification = "NSControlTextDidChangeNotification";
inline const NSNotificationName NSControlTextDidEndEditingNotification = "NSControlTextDidEndEditingNotification";

// How editing ended: the user information "NSTextMovement" of the end-editing notifications.
enum class NSTextMovement { other = 0, tab = 0x11, backtab = 0x12, returnKey = 0x10, cancel = 0x17 };

// Told about the text editing of a control whose delegate it is.
class NSControlTextEditingDelegate {
public:
    virtual ~NSControlTextEditingDelegate() = default;
    virtual void controlTextDidBeginEditing(const NSNotification&) {}
    virtual void controlTextDidChange(const NSNotification&) {}
    virtual void controlTextDidEndEditing(const NSNotification&) {}
    // Whether editing may end with the object the control proposes; false keeps it editing.
    virtual bool controlIsValidObject(NSControl&, const Any&) { return true; }
};

class NSControl : public NSView {
public:
    using NSView::NSView;
    ~NSControl() override;

    bool isFlipped() const override { return true; }

    // Held weakly.
    ActionTarget* target() const { return target_.get(); }
    void setTarget(ActionTarget* target) { target_ = target; }
    std::optional<Selector> action() const { return action_; }
    void setAction(std::optional<Selector> action) { action_ = std::move(action); }
    long tag() const { return tag_; }
    void setTag(long tag) { tag_ = tag; }

    // A disabled control ignores the mouse; the flag is the control's own, whatever its superviews are.
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);

    // Sends the action with this control as the sender; false when nothing received it.
    bool sendAction(const std::optional<Selector>& action, ActionTarget* target);

    // The cell, made on first use (`makeCell`); the control keeps its value and text settings in it.
    NSCell* cell() const;
    void setCell(std::unique_ptr<NSCell> cell);

    // While editing, the text being edited.
    Any objectValue() const;
    void setObjectValue(Any value);
    std::string stringValue() const;
    void setStringValue(std::string value);
    NSAttributedString attributedStringValue() const;
    void setAttributedStringValue(NSAttributedString value);
    NSFont font() const { return cell()->font(); }
    void setFont(std::optional<NSFont> font) { cell()->setFont(std::move(font)); }
    NSTextAlignment alignment() const { return cell()->alignment(); }
    void setAlignment(NSTextAlignment alignment) { cell()->setAlignment(alignment); }
    NSLineBreakMode lineBreakMode() const { return cell()->lineBreakMode(); }
    void setLineBreakMode(NSLineBreakMode mode) { cell()->setLineBreakMode(mode); }
    NSControlSize controlSize() const { return cell()->controlSize(); }
    void setControlSize(NSControlSize size) { cell()->setControlSize(size); }

    // Not owned.
    NSControlTextEditingDelegate* delegate() const { return delegate_; }
    void setDelegate(NSControlTextEditingDelegate* delegate) { delegate_ = delegate; }

    // Text editing runs from `becomeFirstResponder` until Return, Tab or the loss of the keyboard ends it,
    // which the delegate's `controlIsValidObject` may refuse, or Escape aborts it.
    bool isEditing() const { return editing_; }
    // The first change of an editing session comes with the begin notification.
    virtual void textDidBeginEditing(const NSNotification& notification);
    // Posts the change notification and tells the delegate.
    virtual void textDidChange(const NSNotification& notification);
    // Takes the edited text as the value, posts the end notification, tells the delegate and sends the action
    // for Return (for any end when the control sends it at the end of editing).
    virtual void textDidEndEditing(const NSNotification& notification);
    // Ends editing without taking the text, which goes back to the value; false when not editing.
    virtual bool abortEditing();
    // Ends editing as the loss of the keyboard does; false when the delegate refused the text.
    bool resignFirstResponder() override;

    // The size hint of the Qt widget.
    CGSize intrinsicContentSize() const override;
    CGFloat firstBaselineOffsetFromTop() const override;
    CGFloat lastBaselineOffsetFromBottom() const override;

    // The cell changed a setting or the value.
    virtual void cellDidChange() {}

    // The Qt widget that the control is a view around, or null.
    QWidget* controlWidget() const { return widget_; }

protected:
    // The edited text becomes the value at the end of editing, as `proposedObjectValue` makes it.
    virtual void takeEditedText(const std::string& text);
    virtual std::unique_ptr<NSCell> makeCell() const { return std::make_unique<NSActionCell>(); }

    // Makes the widget the control's, over its bounds; its mouse events are the control's too. The widget before
    // is hidden and stays the control's child.
    void setControlWidget(QWidget* widget);
    // The line edit that the text is edited in while editing; text editing starts with `beginEditing`.
    void setFieldEditor(QLineEdit* editor);
    QLineEdit* fieldEditor() const { return editor_; }
    // Whether the field editor is read-only while the control is not editing (Qt disables a read-only line
    // edit's buttons); without the keyboard it takes no keys either way.
    void setFieldEditorReadOnlyWhileIdle(bool readOnly);
    bool beginEditing();
    // Asks the delegate whether the edited text may become the value, then ends with `textDidEndEditing`.
    bool endEditing(NSTextMovement movement);
    // What the edited text proposes as the value.
    virtual Any proposedObjectValue(const std::string& text) const { return Any(text); }
    // Whether the action goes at every end of editing, not only for Return.
    virtual bool sendsActionOnEndEditing() const { return false; }
    // Where the text sits in the widget, for the baselines: the line's top, y down, and its height.
    virtual std::pair<CGFloat, CGFloat> textLineInWidget() const;
    // The colour under the control's effective appearance; none for a colour without a Core Graphics form.
    std::optional<QColor> resolvedColor(const NSColor::Ptr& color) const;
    // The widget takes the colours of the new appearance, as after a change of the cell.
    void viewDidChangeEffectiveAppearance() override { cellDidChange(); }

    void resizeEvent(QResizeEvent* event) override;

private:
    class WidgetFilter;

    NSWeakReference<ActionTarget> target_;
    std::optional<Selector> action_;
    long tag_ = 0;
    bool enabled_ = true;
    mutable std::unique_ptr<NSCell> cell_;
    NSControlTextEditingDelegate* delegate_ = nullptr;
    QWidget* widget_ = nullptr;
    QLineEdit* editor_ = nullptr;
    WidgetFilter* filter_ = nullptr;
    bool editing_ = false;
    bool changedInSession_ = false;
    bool ending_ = false;
    bool idleEditorReadOnly_ = true;
};

