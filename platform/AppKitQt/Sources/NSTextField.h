#pragma once
// Text fields. An editable field is a view around a QLineEdit, which edits the text once the field becomes
// first responder; a field that is not editable shows its cell's drawing in a QLabel (Qt draws a selectable one
// from markup of its runs, with its selection). Secure fields echo bullets; search fields have a clear button.

#include "AppKitQt/NSControl.h"

#include <functional>
#include <memory>
#include <optional>
#include <typeinfo>

class QLabel;

class NSTextField : public NSControl {
public:
    using CellFactory = std::function<std::unique_ptr<NSTextFieldCell>()>;

    // Editable, selectable, bezeled and with a background.
    explicit NSTextField(const CGRect& frame = CGRect());
    ~NSTextField() override;

    // A label of the class named: one line, clipped, neither editable nor selectable, without bezel or
    // background, sized to fit; the caller owns it until it is added to a view.
    template <class Field = NSTextField>
    static Field* labelWithString(std::string text)
    {
        auto* label = new Field;
        makeLabel(*label, std::move(text));
        return label;
    }
    // An editable field with the text, sized to fit.
    static NSTextField* textFieldWithString(std::string text);

    // The cell that fields of the class get when they first use their cell; none gives them a plain one.
    // A class without a cell of its own gets NSTextField's.
    static void setCellClass(const std::type_info& fieldClass, CellFactory factory);
    template <class Field>
    static void setCellClass(CellFactory factory)
    {
        setCellClass(typeid(Field), std::move(factory));
    }

    bool isEditable() const { return editable_; }
    void setEditable(bool editable);
    bool isSelectable() const { return selectable_ || editable_; }
    void setSelectable(bool selectable);
    bool isBezeled() const { return textFieldCell()->isBezeled(); }
    void setBezeled(bool bezeled) { textFieldCell()->setBezeled(bezeled); }
    bool drawsBackground() const { return textFieldCell()->drawsBackground(); }
    void setDrawsBackground(bool draws) { textFieldCell()->setDrawsBackground(draws); }
    // None keeps the widget's own.
    const NSColor::Ptr& backgroundColor() const { return textFieldCell()->backgroundColor(); }
    void setBackgroundColor(NSColor::Ptr color) { textFieldCell()->setBackgroundColor(std::move(color)); }
    const NSColor::Ptr& textColor() const { return textFieldCell()->textColor(); }
    void setTextColor(NSColor::Ptr color) { textFieldCell()->setTextColor(std::move(color)); }
    const std::optional<std::string>& placeholderString() const { return textFieldCell()->placeholderString(); }
    void setPlaceholderString(std::optional<std::string> placeholder) { textFieldCell()->setPlaceholderString(std::move(placeholder)); }
    long maximumNumberOfLines() const { return textFieldCell()->maximumNumberOfLines(); }
    void setMaximumNumberOfLines(long lines) { textFieldCell()->setMaximumNumberOfLines(lines); }

    NSTextFieldCell* textFieldCell() const { return static_cast<NSTextFieldCell*>(cell()); }

    // Whether the text's attributes survive editing. When set, an edit keeps the runs of the text it leaves
    // alone, and typed text takes the attributes of the character before it (of the one after it at the
    // start); otherwise the edited text takes the field's font and colour. Selectable labels show their runs,
    // selected or not, either way.
    bool allowsEditingTextAttributes() const { return allowsEditingTextAttributes_; }
    void setAllowsEditingTextAttributes(bool allows) { allowsEditingTextAttributes_ = allows; }

    // Editable or selectable fields take the keyboard; a click on one that refuses leaves it to its superviews.
    bool acceptsFirstResponder() const override { return isSelectable(); }
    // A label that is only selectable takes a click, not Tab.
    bool canBecomeKeyView() const override { return isEditable() && NSControl::canBecomeKeyView(); }
    // Starts editing an editable field.
    bool becomeFirstResponder() override;

    QLineEdit* qtLineEdit() const { return lineEdit_; }
    QLabel* qtLabel() const;

    // Labels: the text's measured size, with the cell's insets; fields: the line edit's height, no width.
    CGSize intrinsicContentSize() const override;
    // A wrapping label's height follows its width.
    std::optional<CGSize> intrinsicContentSizeForWidth(CGFloat width) const override;
    void setFrameSize(const CGSize& size) override;
    CGFloat firstBaselineOffsetFromTop() const override;
    CGFloat lastBaselineOffsetFromBottom() const override;
    void cellDidChange() override;

protected:
    // A field that edits in `editor`, which `widget` (the widget shown while the field is editable) holds.
    NSTextField(const CGRect& frame, QWidget* widget, QLineEdit* editor);

    std::unique_ptr<NSCell> makeCell() const override;
    // The factory set for exactly that class, or none.
    static CellFactory cellFactoryOf(const std::type_info& fieldClass);
    // A new cell with a field's settings.
    static std::unique_ptr<NSCell> fieldCell(std::unique_ptr<NSTextFieldCell> cell);
    void resizeEvent(QResizeEvent* event) override;
    void takeEditedText(const std::string& text) override;

private:
    class Label;

    static void makeLabel(NSTextField& field, std::string text);

    void refresh();
    CGSize intrinsicSizeAtWidth(CGFloat width) const;
    QString labelMarkup(const NSAttributedString& string) const;

    QWidget* editingWidget_ = nullptr;
    QLineEdit* lineEdit_ = nullptr;
    Label* label_ = nullptr;
    bool editable_ = true;
    bool selectable_ = true;
    bool refreshing_ = false;
    bool allowsEditingTextAttributes_ = false;
};

class NSSecureTextField : public NSTextField {
public:
    explicit NSSecureTextField(const CGRect& frame = CGRect());

protected:
    // Its own class's cell, else a secure one: never another class's, which would show the text.
    std::unique_ptr<NSCell> makeCell() const override;
};

class NSSearchField : public NSTextField {
public:
    explicit NSSearchField(const CGRect& frame = CGRect());
};
