#include "AppKitQt/NSControl.h"

#include "AppKitQt/NSApplication.h"
#include "AppKitQt/NSWindow.h"
#include "AppKitGui/QtConversions.h"
#include "Foundation/NSNotificationCenter.h"

#include <QFocusEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>

// Hands the widget's mouse events to the control's recognizers once the widget took them (those it leaves go on
// to the control itself), and runs the keys and focus of the field editor.
class NSControl::WidgetFilter : public QObject {
public:
    explicit WidgetFilter(NSControl& control) : QObject(&control), control_(control) {}

    bool eventFilter(QObject* object, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (object == control_.editor_ && !control_.editing_ &&
                !enterByClick(NSEvent::fromQt(*event, *static_cast<QWidget*>(object)))) {
                // Left to the control, as if the field were not there.
                event->ignore();
                return true;
            }
            if (object == control_.widget_ && object != control_.editor_ &&
                !takesClick(NSEvent::fromQt(*event, *static_cast<QWidget*>(object)))) {
                // A selectable label that its superviews refuse (in a table row not yet selected) leaves the
                // click to the control, which hands it on as if the text could not be selected.
                passFocusOn(static_cast<QWidget*>(object));
                event->ignore();
                return true;
            }
            [[fallthrough]];
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove: return deliverMouse(static_cast<QWidget*>(object), static_cast<QMouseEvent*>(event));
        case QEvent::KeyPress:
            if (object == control_.editor_ && control_.editing_) return editingKey(*static_cast<QKeyEvent*>(event));
            return false;
        case QEvent::FocusOut:
            if (object == control_.editor_ && control_.editing_ && !control_.ending_) focusLost(*static_cast<QFocusEvent*>(event));
            return false;
        default: return false;
        }
    }

private:
    bool deliverMouse(QWidget* widget, QMouseEvent* event)
    {
        QPointer<NSControl> control(&control_);
        QPointer<QWidget> target(widget);
        static_cast<QObject*>(widget)->event(event);
        if (control && target && event->isAccepted()) control_.offerWidgetMouseEvent(*target, *event);
        return true;
    }

    // Qt gave the keyboard to the widget before the filter saw the press: it goes where it would have gone
    // without the widget, to the nearest view above that takes the keyboard on a click.
    void passFocusOn(QWidget* widget)
    {
        if (!widget->hasFocus()) return;
        for (QWidget* above = &control_; above && !above->isWindow(); above = above->parentWidget())
            if (above->isEnabled() && (above->focusPolicy() & Qt::ClickFocus)) {
                above->setFocus(Qt::MouseFocusReason);
                return;
            }
        widget->clearFocus();
    }

    bool takesClick(const NSEvent& click)
    {
        return !control_.acceptsFirstResponder() || control_.validateProposedFirstResponder(&control_, &click);
    }

    bool enterByClick(const NSEvent& click)
    {
        if (!control_.acceptsFirstResponder() || !control_.validateProposedFirstResponder(&control_, &click)) return false;
        NSWindow* window = control_.window();
        bool became = window ? window->makeFirstResponder(&control_) : control_.becomeFirstResponder();
        return became && control_.editing_;
    }

    bool editingKey(const QKeyEvent& key)
    {
        switch (key.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: control_.endEditing(NSTextMovement::returnKey); return true;
        case Qt::Key_Tab: control_.endEditing(NSTextMovement::tab); return true;
        case Qt::Key_Backtab: control_.endEditing(NSTextMovement::backtab); return true;
        case Qt::Key_Escape: control_.abortEditing(); return true;
        default: return false;
        }
    }

    void focusLost(const QFocusEvent& focus)
    {
        // A pop-up of the widget or another window taking the keyboard leaves the editing as it is.
        if (focus.reason() == Qt::PopupFocusReason || focus.reason() == Qt::ActiveWindowFocusReason) return;
        NSWindow* window = control_.window();
        if (window && window->firstResponder() == &control_) window->makeFirstResponder(window);
        else control_.endEditing(NSTextMovement::other);
        if (!control_.editing_) return;
        // Refused: the keyboard comes back once Qt has finished moving it.
        QPointer<QLineEdit> editor(control_.editor_);
        QTimer::singleShot(0, this, [editor] {
            if (editor) editor->setFocus(Qt::OtherFocusReason);
        });
    }

    NSControl& control_;
};

NSControl::~NSControl()
{
    // The widgets still send events while Qt takes them down, after this control is gone (a focused one loses
    // the focus): their filter, which reads the control, goes first.
    delete filter_;
    filter_ = nullptr;
}

void NSControl::setEnabled(bool enabled)
{
    enabled_ = enabled;
    QWidget::setEnabled(enabled);
    update();
}

bool NSControl::sendAction(const std::optional<Selector>& action, ActionTarget* target)
{
    return action && NSApplication::shared().sendAction(*action, target, this);
}

NSCell* NSControl::cell() const
{
    if (!cell_) {
        cell_ = makeCell();
        cell_->setControlView({}, const_cast<NSControl*>(this));
        // The widget takes the new cell's settings.
        const_cast<NSControl*>(this)->cellDidChange();
    }
    return cell_.get();
}

void NSControl::setCell(std::unique_ptr<NSCell> cell)
{
    if (!cell) return;
    if (cell_) cell_->setControlView({}, nullptr);
    cell_ = std::move(cell);
    cell_->setControlView({}, this);
    cellDidChange();
}

Any NSControl::objectValue() const
{
    if (editing_ && editor_) return proposedObjectValue(editor_->text().toStdString());
    return cell()->objectValue();
}

void NSControl::setObjectValue(Any value) { cell()->setObjectValue(std::move(value)); }

std::string NSControl::stringValue() const
{
    if (editing_ && editor_) return editor_->text().toStdString();
    return cell()->stringValue();
}

void NSControl::setStringValue(std::string value) { cell()->setStringValue(std::move(value)); }

NSAttributedString NSControl::attributedStringValue() const { return cell()->attributedStringValue(); }

void NSControl::setAttributedStringValue(NSAttributedString value) { cell()->setAttributedStringValue(std::move(value)); }

void NSControl::setControlWidget(QWidget* widget)
{
    if (widget_ == widget) return;
    if (!filter_) filter_ = new WidgetFilter(*this);
    if (widget_) widget_->hide();
    widget_ = widget;
    if (!widget) return;
    if (widget->parent() != this) widget->setParent(this);
    // Also for a widget that was the control's child already (a text field's label): its clicks reach the
    // recognizers of the control and its superviews. Qt keeps one entry for a filter installed twice.
    widget->installEventFilter(filter_);
    // Qt drops the moves of a widget that does not track the mouse before any filter sees them.
    widget->setMouseTracking(true);
    widget->setGeometry(rect());
    widget->show();
    invalidateIntrinsicContentSize();
}

void NSControl::setFieldEditor(QLineEdit* editor)
{
    if (!filter_) filter_ = new WidgetFilter(*this);
    editor_ = editor;
    if (!editor) return;
    if (editor != widget_) {
        editor->installEventFilter(filter_);
        editor->setMouseTracking(true);
    }
    editor->setReadOnly(idleEditorReadOnly_);
    editor->setFocusPolicy(Qt::NoFocus);
    QObject::connect(editor, &QLineEdit::textEdited, filter_, [this](const QString& text) {
        if (!editing_) {
            // A button of the editor (a search field's clear button) changed the text: it is the value at once.
            setObjectValue(proposedObjectValue(text.toStdString()));
            textDidChange(NSNotification(NSControlTextDidChangeNotification, this));
            sendAction(action(), target());
            return;
        }
        if (!changedInSession_) {
            changedInSession_ = true;
            textDidBeginEditing(NSNotification(NSControlTextDidBeginEditingNotification, this));
        }
        textDidChange(NSNotification(NSControlTextDidChangeNotification, this));
    });
}

void NSControl::setFieldEditorReadOnlyWhileIdle(bool readOnly)
{
    idleEditorReadOnly_ = readOnly;
    if (editor_ && !editing_) editor_->setReadOnly(readOnly);
}

bool NSControl::beginEditing()
{
    if (!editor_ || !isEnabled()) return false;
    if (editing_) return true;
    editing_ = true;
    changedInSession_ = false;
    editor_->setReadOnly(false);
    editor_->setFocusPolicy(Qt::StrongFocus);
    editor_->setFocus(Qt::OtherFocusReason);
    editor_->selectAll();
    return true;
}

bool NSControl::endEditing(NSTextMovement movement)
{
    if (!editing_) return true;
    if (delegate_ && !delegate_->controlIsValidObject(*this, proposedObjectValue(editor_->text().toStdString())))
        return false;
    ending_ = true;
    QPointer<NSControl> self(this);
    textDidEndEditing(NSNotification(NSControlTextDidEndEditingNotification, this,
                                     NSNotification::UserInfo{{"NSTextMovement", Any(int(movement))}}));
    if (!self) return true;
    ending_ = false;
    // Return leaves the control; Tab and Shift-Tab move along the key views. The loss of the keyboard may
    // already have moved the first responder.
    NSWindow* window = this->window();
    if (movement == NSTextMovement::other || !window || window->firstResponder() != this) return true;
    if (movement == NSTextMovement::tab) window->selectKeyViewFollowingView(this);
    if (movement == NSTextMovement::backtab) window->selectKeyViewPrecedingView(this);
    if (window->firstResponder() == this) window->makeFirstResponder(window);
    return true;
}

namespace {

void finishSession(QLineEdit& editor, bool readOnly)
{
    editor.setReadOnly(readOnly);
    editor.deselect();
    editor.setFocusPolicy(Qt::NoFocus);
    if (editor.hasFocus()) editor.clearFocus();
}

NSTextMovement movementOf(const NSNotification& notification)
{
    if (!notification.userInfo()) return NSTextMovement::other;
    auto entry = notification.userInfo()->find("NSTextMovement");
    auto value = entry == notification.userInfo()->end() ? std::nullopt : entry->second.as<int>();
    return value ? NSTextMovement(*value) : NSTextMovement::other;
}

} // namespace

void NSControl::textDidBeginEditing(const NSNotification& notification)
{
    NSNotificationCenter::defaultCenter()->postNotificationName(NSControlTextDidBeginEditingNotification, this);
    if (delegate_) delegate_->controlTextDidBeginEditing(notification);
}

void NSControl::textDidChange(const NSNotification& notification)
{
    NSNotificationCenter::defaultCenter()->postNotificationName(NSControlTextDidChangeNotification, this);
    if (delegate_) delegate_->controlTextDidChange(notification);
}

void NSControl::textDidEndEditing(const NSNotification& notification)
{
    if (!editing_ || !editor_) return;
    std::string text = editor_->text().toStdString();
    editing_ = false;
    finishSession(*editor_, idleEditorReadOnly_);
    takeEditedText(text);
    QPointer<NSControl> self(this);
    NSNotificationCenter::defaultCenter()->postNotificationName(NSControlTextDidEndEditingNotification, this,
                                                                notification.userInfo());
    if (self && delegate_) delegate_->controlTextDidEndEditing(notification);
    if (self && (movementOf(notification) == NSTextMovement::returnKey || sendsActionOnEndEditing()))
        sendAction(action(), target());
}

void NSControl::takeEditedText(const std::string& text) { setObjectValue(proposedObjectValue(text)); }

bool NSControl::abortEditing()
{
    if (!editing_ || !editor_) return false;
    editing_ = false;
    finishSession(*editor_, idleEditorReadOnly_);
    editor_->setText(QString::fromStdString(cell()->stringValue()));
    if (NSWindow* window = this->window(); window && window->firstResponder() == this) window->makeFirstResponder(window);
    return true;
}

bool NSControl::resignFirstResponder() { return !editing_ || endEditing(NSTextMovement::other); }

CGSize NSControl::intrinsicContentSize() const
{
    if (!widget_) return NSView::intrinsicContentSize();
    QSize hint = widget_->sizeHint();
    return {CGFloat(hint.width()), CGFloat(hint.height())};
}

std::pair<CGFloat, CGFloat> NSControl::textLineInWidget() const
{
    QFontMetricsF metrics(widget_ ? widget_->font() : QWidget::font());
    CGFloat height = frame().size.height > 0 ? frame().size.height : intrinsicContentSize().height;
    return {(height - metrics.height()) / 2, metrics.height()};
}

CGFloat NSControl::firstBaselineOffsetFromTop() const
{
    QFontMetricsF metrics(widget_ ? widget_->font() : QWidget::font());
    return textLineInWidget().first + metrics.ascent();
}

CGFloat NSControl::lastBaselineOffsetFromBottom() const
{
    QFontMetricsF metrics(widget_ ? widget_->font() : QWidget::font());
    CGFloat height = frame().size.height > 0 ? frame().size.height : intrinsicContentSize().height;
    return height - (textLineInWidget().first + metrics.ascent());
}

void NSControl::resizeEvent(QResizeEvent* event)
{
    NSView::resizeEvent(event);
    if (widget_) widget_->setGeometry(rect());
}

std::optional<QColor> NSControl::resolvedColor(const NSColor::Ptr& color) const
{
    std::optional<QColor> result;
    if (!color) return result;
    effectiveAppearance()->performAsCurrentDrawingAppearance([&] {
        if (auto cg = color->cgColor()) result = toQColor(*cg);
    });
    return result;
}
