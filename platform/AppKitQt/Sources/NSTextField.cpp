#include "AppKitQt/NSTextField.h"

#include "AppKit/NSAttributedStringKeys.h"
#include "AppKitQt/AppearancePalette.h"
#include "AppKitQt/AttributedMarkup.h"
#include "AppKitQt/NSGraphicsContext.h"
#include "AppKitGui/QtConversions.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>

#include <cmath>
#include <map>
#include <typeindex>

namespace {

std::map<std::type_index, NSTextField::CellFactory>& cellClasses()
{
    static std::map<std::type_index, NSTextField::CellFactory> classes;
    return classes;
}

} // namespace

// A selectable label is drawn by Qt from markup made of the runs, every text escaped.
QString NSTextField::labelMarkup(const NSAttributedString& string) const
{
    return attributedMarkup(string, textFieldCell()->font(), textFieldCell()->wraps(),
                            [this](const NSColor::Ptr& color) { return resolvedColor(color); });
}

// Draws the field's cell; a selectable label is drawn by Qt, with its selection.
class NSTextField::Label : public QLabel {
public:
    explicit Label(NSTextField& field) : field_(field)
    {
        // Plain text, or for a selectable label markup in which every text is escaped.
        setTextFormat(Qt::PlainText);
        setAlignment(Qt::AlignLeft | Qt::AlignTop);
        setContentsMargins(2, 0, 2, 0);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        if (textInteractionFlags() != Qt::NoTextInteraction) {
            QLabel::paintEvent(event);
            return;
        }
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        NSGraphicsContext context(std::make_unique<QtCGContext>(painter));
        NSGraphicsContext* previous = NSGraphicsContext::currentContext();
        NSGraphicsContext::setCurrentContext(&context);
        field_.effectiveAppearance()->performAsCurrentDrawingAppearance(
            [&] { field_.textFieldCell()->drawWithFrame(field_.bounds(), field_); });
        NSGraphicsContext::setCurrentContext(previous);
    }

private:
    NSTextField& field_;
};

NSTextField::NSTextField(const CGRect& frame) : NSTextField(frame, nullptr, nullptr) {}

NSTextField::NSTextField(const CGRect& frame, QWidget* widget, QLineEdit* editor) : NSControl(frame)
{
    lineEdit_ = editor ? editor : new QLineEdit;
    editingWidget_ = widget ? widget : lineEdit_;
    label_ = new Label(*this);
    label_->setParent(this);
    label_->hide();
    setControlWidget(editingWidget_);
    setFieldEditor(lineEdit_);
    // The widgets take the cell's settings once the cell is made, so that a subclass's cell class applies.
}

NSTextField::~NSTextField() = default;

void NSTextField::makeLabel(NSTextField& label, std::string text)
{
    label.setEditable(false);
    label.setSelectable(false);
    label.setBezeled(false);
    label.setDrawsBackground(false);
    label.setLineBreakMode(NSLineBreakMode::byClipping);
    label.setMaximumNumberOfLines(1);
    label.setStringValue(std::move(text));
    label.setFrameSize(label.intrinsicContentSize());
}

NSTextField* NSTextField::textFieldWithString(std::string text)
{
    auto* field = new NSTextField;
    field->setStringValue(std::move(text));
    CGSize size = field->intrinsicContentSize();
    QFontMetricsF metrics(field->lineEdit_->font());
    field->setFrameSize({std::ceil(metrics.horizontalAdvance(toQString(field->stringValue()))) + 10, size.height});
    return field;
}

void NSTextField::setCellClass(const std::type_info& fieldClass, CellFactory factory)
{
    if (factory) cellClasses()[fieldClass] = std::move(factory);
    else cellClasses().erase(fieldClass);
}

NSTextField::CellFactory NSTextField::cellFactoryOf(const std::type_info& fieldClass)
{
    auto found = cellClasses().find(fieldClass);
    return found == cellClasses().end() ? CellFactory() : found->second;
}

std::unique_ptr<NSCell> NSTextField::fieldCell(std::unique_ptr<NSTextFieldCell> cell)
{
    cell->setBezeled(true);
    cell->setDrawsBackground(true);
    cell->setLineBreakMode(NSLineBreakMode::byClipping);
    return cell;
}

std::unique_ptr<NSCell> NSTextField::makeCell() const
{
    CellFactory factory = cellFactoryOf(typeid(*this));
    if (!factory) factory = cellFactoryOf(typeid(NSTextField));
    return fieldCell(factory ? factory() : std::make_unique<NSTextFieldCell>());
}

QLabel* NSTextField::qtLabel() const { return label_; }

void NSTextField::setEditable(bool editable)
{
    if (editable == editable_) return;
    if (!editable) abortEditing();
    editable_ = editable;
    refresh();
}

void NSTextField::setSelectable(bool selectable)
{
    selectable_ = selectable;
    refresh();
}

bool NSTextField::becomeFirstResponder() { return editable_ ? beginEditing() : true; }

void NSTextField::cellDidChange() { refresh(); }

void NSTextField::refresh()
{
    if (refreshing_ || !lineEdit_) return;
    refreshing_ = true;
    NSTextFieldCell* cell = textFieldCell();
    QFont font = toQFont(cell->font());

    lineEdit_->setFont(font);
    if (editingWidget_ == lineEdit_) lineEdit_->setFrame(cell->isBezeled());
    // A box around the editor (a combo box's button and frame) in the appearance too, before the editor's own.
    if (editingWidget_ && editingWidget_ != lineEdit_) {
        QPalette around = paletteForAppearance(effectiveAppearance(), editingWidget_);
        if (around != editingWidget_->palette()) editingWidget_->setPalette(around);
    }
    // The editor in the field's appearance: its text and background colours, else the appearance's.
    QPalette palette = paletteForAppearance(effectiveAppearance(), lineEdit_);
    if (auto color = resolvedColor(cell->textColor() ? cell->textColor() : NSColor::textColor()))
        palette.setColor(QPalette::Text, *color);
    if (!cell->drawsBackground()) palette.setColor(QPalette::Base, Qt::transparent);
    else if (auto color = resolvedColor(cell->backgroundColor() ? cell->backgroundColor() : NSColor::textBackgroundColor()))
        palette.setColor(QPalette::Base, *color);
    lineEdit_->setPalette(palette);
    lineEdit_->setPlaceholderText(cell->placeholderString() ? toQString(*cell->placeholderString()) : QString());
    lineEdit_->setAlignment(toQtAlignment(cell->alignment()) | Qt::AlignVCenter);
    if (!isEditing()) lineEdit_->setText(toQString(cell->stringValue()));

    label_->setFont(font);
    bool selectableLabel = !editable_ && selectable_;
    label_->setTextInteractionFlags(selectableLabel ? Qt::TextSelectableByMouse : Qt::NoTextInteraction);
    // A label that does nothing with the mouse leaves its clicks to the field and its superviews.
    label_->setAttribute(Qt::WA_TransparentForMouseEvents, !selectableLabel);
    label_->setWordWrap(cell->wraps());
    label_->setAlignment(toQtAlignment(cell->alignment()) | Qt::AlignTop);
    CGFloat width = cell->drawingRectForBounds(bounds()).size.width;
    NSAttributedString shownText = cell->displayedStringForWidth(width);
    label_->setTextFormat(selectableLabel ? Qt::RichText : Qt::PlainText);
    label_->setText(selectableLabel ? labelMarkup(shownText) : toQString(shownText.string()));
    label_->setCursor(selectableLabel ? Qt::IBeamCursor : Qt::ArrowCursor);

    setControlWidget(editable_ ? editingWidget_ : label_);
    refreshing_ = false;
    invalidateIntrinsicContentSize();
    label_->update();
    update();
}

void NSTextField::setFrameSize(const CGSize& size)
{
    const CGFloat width = frame().size.width;
    NSControl::setFrameSize(size);
    // A wrapping label's height follows the width it was given.
    if (!editable_ && textFieldCell()->wraps() && frame().size.width != width) invalidateIntrinsicContentSize();
}

CGSize NSTextField::intrinsicContentSize() const { return intrinsicSizeAtWidth(bounds().size.width); }

std::optional<CGSize> NSTextField::intrinsicContentSizeForWidth(CGFloat width) const
{
    if (editable_ || !textFieldCell()->wraps()) return std::nullopt;
    return intrinsicSizeAtWidth(width);
}

CGSize NSTextField::intrinsicSizeAtWidth(CGFloat width) const
{
    if (editable_) return {noIntrinsicMetric, CGFloat(editingWidget_->sizeHint().height())};
    CGSize size = textFieldCell()->cellSizeForBounds(CGRect(0, 0, width, bounds().size.height));
    // A wrapping label asks for its text on one line, or for its text wrapped within the width it has when
    // it has less (Qt's markup of a selectable one may take a little more).
    if (textFieldCell()->wraps()) {
        const CGSize line = textFieldCell()->cellSizeForBounds(CGRect());
        if (!(width > 0 && width < line.width)) size = line;
        if (selectable_ && width > 0) size.height = std::max<CGFloat>(size.height, label_->heightForWidth(int(width)));
        return size;
    }
    if (selectable_) {
        QSize hint = label_->sizeHint();
        size = {std::max<CGFloat>(size.width, hint.width()), std::max<CGFloat>(size.height, hint.height())};
    }
    return size;
}

namespace {

// The cell's text rectangle in a frame of the given height. Only its vertical extent is used, so the width is
// one wide enough for any inset: a view not laid out yet (width 0) still has baselines.
CGRect textLineRect(const NSTextFieldCell& cell, CGFloat height)
{
    CGRect rect = cell.drawingRectForBounds(CGRect(0, 0, 100, height));
    return rect.isNull() ? CGRect(0, 0, 100, std::max<CGFloat>(height, 0)) : rect;
}

}  // namespace

CGFloat NSTextField::firstBaselineOffsetFromTop() const
{
    if (editable_) return NSControl::firstBaselineOffsetFromTop();
    NSTextFieldCell* cell = textFieldCell();
    CGFloat top = textLineRect(*cell, 100).minY();
    return top + QFontMetricsF(toQFont(cell->font())).ascent();
}

CGFloat NSTextField::lastBaselineOffsetFromBottom() const
{
    if (editable_) return NSControl::lastBaselineOffsetFromBottom();
    NSTextFieldCell* cell = textFieldCell();
    QFontMetricsF metrics(toQFont(cell->font()));
    CGFloat height = frame().size.height > 0 ? frame().size.height : intrinsicContentSize().height;
    CGRect rect = textLineRect(*cell, height);
    // The last line that fits the drawing rectangle.
    long lines = std::max<long>(1, long((rect.size.height + 0.5) / metrics.lineSpacing()));
    if (!cell->wraps()) lines = 1;
    if (cell->maximumNumberOfLines() > 0) lines = std::min(lines, cell->maximumNumberOfLines());
    return height - (rect.minY() + CGFloat(lines - 1) * metrics.lineSpacing() + metrics.ascent());
}

void NSTextField::resizeEvent(QResizeEvent* event)
{
    NSControl::resizeEvent(event);
    if (!editable_) refresh();
}

void NSTextField::takeEditedText(const std::string& text)
{
    if (!allowsEditingTextAttributes_ || !proposedObjectValue(text).stringValue()) return NSControl::takeEditedText(text);
    // Only what changed between the text before and after the edit is replaced: the text before it and after
    // it keep their runs.
    NSMutableAttributedString edited(attributedStringValue());
    const std::u16string& before = edited.string().utf16();
    const NSString typed(text);
    const std::u16string& after = typed.utf16();
    std::size_t prefix = 0;
    while (prefix < before.size() && prefix < after.size() && before[prefix] == after[prefix]) ++prefix;
    std::size_t suffix = 0;
    while (suffix < before.size() - prefix && suffix < after.size() - prefix &&
           before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    NSRange replaced{NSInteger(prefix), NSInteger(before.size() - prefix - suffix)};
    edited.replaceCharactersInRange(replaced, NSString(after.substr(prefix, after.size() - prefix - suffix)));
    setAttributedStringValue(edited);
}

NSSecureTextField::NSSecureTextField(const CGRect& frame) : NSTextField(frame)
{
    qtLineEdit()->setEchoMode(QLineEdit::Password);
}

std::unique_ptr<NSCell> NSSecureTextField::makeCell() const
{
    CellFactory factory = cellFactoryOf(typeid(*this));
    return fieldCell(factory ? factory() : std::make_unique<NSSecureTextFieldCell>());
}

NSSearchField::NSSearchField(const CGRect& frame) : NSTextField(frame)
{
    qtLineEdit()->setClearButtonEnabled(true);
    // The clear button works without editing.
    setFieldEditorReadOnlyWhileIdle(false);
}
