/*
 * Keeps the button's title, state, images and colours in its own fields and mirrors them onto a Qt
 * button. Setters store a value and call `refresh`, which writes the fields to the widget;
 * `rebuild` first replaces the widget when the type needs another Qt class. Clicks travel the
 * other way: Qt moves its check state and emits `clicked`, then `NSButton::clicked` reads that
 * state back and sends the action. Mouse events that reach the view itself are turned into a Qt
 * click, so they join the same path. Check box titles of several runs are laid out and painted by
 * a subclass of QCheckBox.
 */
#include "AppKitQt/NSButton.h"

#include "AppKit/NSAttributedStringKeys.h"
#include "AppKit/NSImage.h"
#include "AppKitQt/AppearancePalette.h"
#include "AppKitQt/AttributedMarkup.h"
#include "AppKitQt/NSGraphicsContext.h"
#include "AppKitGui/QtConversions.h"

#include <QAbstractTextDocumentLayout>
#include <QCheckBox>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

namespace {

// A check box whose title may be rich text of several runs, drawn beside the indicator; a click anywhere
// on it toggles it, as on a plain one.
class RunsCheckBox : public QCheckBox {
public:
    const QString& markup() const { return markup_; }
    // Empty leaves the plain text to Qt.
    void setMarkup(const QString& markup)
    {
        if (markup == markup_) return;
        markup_ = markup;
        // A text document has a margin by default, which would shift the title from the label
        // offset and enlarge the measured size.
        document_.setDocumentMargin(0);
        document_.setHtml(markup);
        updateGeometry();
        update();
    }

    void setTextColor(const QColor& color)
    {
        if (color == textColor_) return;
        textColor_ = color;
        update();
    }

    QSize sizeHint() const override
    {
        if (markup_.isEmpty()) return QCheckBox::sizeHint();
        // The font may have changed since the markup was set, so it is given to the document again
        // before measuring; `paintEvent` does the same. With an indicator of 16 × 16, a spacing of
        // 6 and text of 50.2 × 17.5, the hint is 73 × 18.
        document_.setDefaultFont(font());
        QSizeF text = document_.size();
        return {labelOffset() + int(std::ceil(text.width())),
                std::max(indicatorSize().height(), int(std::ceil(text.height())))};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    bool hitButton(const QPoint& position) const override
    {
        // With markup the Qt text is empty, so Qt's own hit area would not cover the title drawn
        // here.
        return markup_.isEmpty() ? QCheckBox::hitButton(position) : rect().contains(position);
    }
    void paintEvent(QPaintEvent* event) override
    {
        if (markup_.isEmpty()) return QCheckBox::paintEvent(event);
        QPainter painter(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        // The style is asked for the indicator alone, in a rectangle of its size centred
        // vertically.
        option.text.clear();
        QSize indicator = indicatorSize();
        option.rect = QRect(0, (height() - indicator.height()) / 2, indicator.width(), indicator.height());
        style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter, this);
        document_.setDefaultFont(font());
        QSizeF text = document_.size();
        QRectF label(labelOffset(), (height() - text.height()) / 2, text.width(), text.height());
        // The keyboard's focus frame, around the title as Qt draws it around a plain one.
        if ((option.state & QStyle::State_HasFocus) && (option.state & QStyle::State_KeyboardFocusChange)) {
            QStyleOptionFocusRect focus;
            // The two option types differ, so the qualified assignment copies only the fields of
            // their common base, such as state and palette.
            focus.QStyleOption::operator=(option);
            focus.rect = label.toAlignedRect().adjusted(-2, -1, 2, 1);
            focus.backgroundColor = palette().window().color();
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
        }
        // The document draws from its own origin, so the painter is moved to the label's corner.
        painter.translate(label.topLeft());
        QAbstractTextDocumentLayout::PaintContext context;
        context.palette = palette();
        context.palette.setColor(QPalette::Text, textColor_);
        document_.documentLayout()->draw(&painter, context);
    }

private:
    QSize indicatorSize() const
    {
        return {style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this),
                style()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, this)};
    }
    // Shared by `sizeHint` and `paintEvent`, so the title is drawn where the measured width
    // expects it.
    int labelOffset() const
    {
        return indicatorSize().width() + style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, this);
    }

    QString markup_;
    QColor textColor_ = Qt::black;
    // Mutable because the const `sizeHint` has to set the font before it can measure.
    mutable QTextDocument document_;
};

Qt::CheckState toCheckState(NSControlStateValue state)
{
    if (state == NSControlStateValueMixed) return Qt::PartiallyChecked;
    return state == NSControlStateValueOn ? Qt::Checked : Qt::Unchecked;
}

NSControlStateValue fromCheckState(Qt::CheckState state)
{
    if (state == Qt::PartiallyChecked) return NSControlStateValueMixed;
    return state == Qt::Checked ? NSControlStateValueOn : NSControlStateValueOff;
}

// The push button types that stay down after a click. Check boxes and radio buttons are handled
// separately in `refresh`.
bool isToggling(NSButtonType type)
{
    return type == NSButtonType::pushOnPushOff || type == NSButtonType::toggle || type == NSButtonType::onOff;
}

// Qt reads '&' as the mark of a mnemonic.
QString buttonText(const std::string& title) { return toQString(title).replace('&', "&&"); }

} // namespace

NSButton::NSButton(const CGRect& frame) : NSControl(frame) { rebuild(); }

void NSButton::takeTargetAndFit(ActionTarget* target, std::optional<Selector> action)
{
    setTarget(target);
    setAction(std::move(action));
    // Fitting comes last: the factories have set type, title or image by now, and the size is
    // taken from the Qt button that those setters refreshed.
    setFrameSize(intrinsicContentSize());
}

void NSButton::setButtonType(NSButtonType type)
{
    // Only a move into or out of the check box or radio type needs another Qt class. Going from
    // `momentaryPushIn` to `toggle` keeps the QPushButton and merely refreshes it.
    bool rebuilds = (type == NSButtonType::switchButton) != (type_ == NSButtonType::switchButton) ||
                    (type == NSButtonType::radio) != (type_ == NSButtonType::radio);
    type_ = type;
    if (rebuilds) rebuild();
    else refresh();
}

void NSButton::rebuild()
{
    QAbstractButton* button;
    if (type_ == NSButtonType::switchButton) button = new RunsCheckBox;
    else if (type_ == NSButtonType::radio) button = new QRadioButton;
    else button = new QPushButton;
    // The state moves on only through `clicked`, which keeps it and the Qt button together.
    QObject::connect(button, &QAbstractButton::clicked, button, [this] { clicked(); });
    // The old button is deleted only after the field, the control widget and the focus proxy have
    // moved to the new one, so none of them is left pointing at a deleted widget. Qt emits
    // `clicked` for clicks but not for `setChecked`, so the `refresh` below sends no action.
    QAbstractButton* old = button_;
    button_ = button;
    setControlWidget(button);
    // The keyboard that the window gives the button goes to the Qt button.
    setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(button);
    delete old;
    refresh();
}

void NSButton::refresh()
{
    // The flag makes a nested call return at once, should one of the changes below lead back here
    // through `cellDidChange` or a setter.
    if (!button_ || refreshing_) return;
    refreshing_ = true;
    button_->setText(buttonText(title_));
    NSAttributedString::Attributes attributes;
    // The first character's attributes give the font and colour of the whole Qt button. An empty
    // title has no index 0 to ask about.
    if (attributedTitle_ && attributedTitle_->length() > 0) attributes = attributedTitle_->attributesAtIndex(0);
    const Any* font = attributes.find(NSFontAttributeName);
    button_->setFont(toQFont(font && font->is<NSFont>() ? *font->as<NSFont>() : cell()->font()));
    // The button drawn in its appearance: a push button's face and title are dark under a dark one, a check
    // box's or radio button's title light beside a box with a visible edge.
    const bool indicator = qobject_cast<QCheckBox*>(button_) || qobject_cast<QRadioButton*>(button_);
    QPalette palette = indicator ? indicatorPaletteForAppearance(effectiveAppearance(), button_)
                                 : paletteForAppearance(effectiveAppearance(), button_);
    const Any* color = attributes.find(NSForegroundColorAttributeName);
    if (auto qcolor = resolvedColor(color ? color->as<NSColor::Ptr>().value_or(nullptr) : nullptr)) {
        // Push buttons usually take their text colour from the first role, check boxes and radio
        // buttons from the second, so both are set.
        palette.setColor(QPalette::ButtonText, *qcolor);
        palette.setColor(QPalette::WindowText, *qcolor);
    }
    button_->setPalette(palette);

    if (auto* push = qobject_cast<QPushButton*>(button_)) push->setFlat(!bordered_);
    // RunsCheckBox declares no Q_OBJECT, so `qobject_cast` could not tell it from a plain
    // QCheckBox.
    if (auto* runs = dynamic_cast<RunsCheckBox*>(button_)) {
        bool several = attributedTitle_ && hasSeveralRuns(*attributedTitle_);
        // The plain text is cleared while markup is in use, and empty markup hands the drawing
        // back to Qt when the title has a single run.
        if (several) button_->setText(QString());
        runs->setMarkup(several ? attributedMarkup(*attributedTitle_, cell()->font(), false,
                                                   [this](const NSColor::Ptr& color) { return resolvedColor(color); })
                                : QString());
        // Runs without a colour of their own take the label colour of the button's appearance.
        runs->setTextColor(resolvedColor(NSColor::labelColor()).value_or(Qt::black));
    }
    if (auto* check = qobject_cast<QCheckBox*>(button_)) {
        check->setTristate(allowsMixed_);
        check->setCheckState(toCheckState(state_));
    } else {
        // A momentary push button is not checkable, so its `state_` is kept here without showing
        // on the Qt button as checked.
        button_->setCheckable(isToggling(type_) || type_ == NSButtonType::radio);
        if (button_->isCheckable()) button_->setChecked(state_ == NSControlStateValueOn);
    }

    // The alternate image needs both the on state and an image to show; otherwise the normal image
    // stays.
    const auto& shown = state_ == NSControlStateValueOn && alternateImage_ ? alternateImage_ : image_;
    if (shown && shown->isValid()) {
        qreal scale = devicePixelRatioF();
        // Rendered in device pixels and labelled with the scale below: a 16 × 16 image at scale 2
        // becomes 32 × 32 pixels that still occupy 16 × 16 on screen.
        QImage picture = toQImage(*shown, scale);
        if (shown->isTemplate()) {
            QColor ink = resolvedColor(tint_ ? tint_ : NSColor::labelColor()).value_or(Qt::black);
            QPainter painter(&picture);
            // SourceIn keeps the picture's alpha and replaces its colour, so a template image acts
            // as a stencil for the ink.
            painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
            painter.fillRect(picture.rect(), ink);
        }
        QPixmap pixmap = QPixmap::fromImage(picture);
        pixmap.setDevicePixelRatio(scale);
        button_->setIcon(QIcon(pixmap));
        button_->setIconSize(QSizeF(shown->size().width, shown->size().height).toSize());
    } else {
        // Clears the icon of an image that was removed or is not valid.
        button_->setIcon(QIcon());
    }
    refreshing_ = false;
    invalidateIntrinsicContentSize();
    update();
}

void NSButton::clicked()
{
    // Qt has already moved its state on, so it is read rather than computed, and it is stored
    // before the action is sent so the target sees the new value.
    if (auto* check = qobject_cast<QCheckBox*>(button_)) state_ = fromCheckState(check->checkState());
    else if (button_->isCheckable()) state_ = button_->isChecked() ? NSControlStateValueOn : NSControlStateValueOff;
    // The picture depends on the state only when there is an alternate image; otherwise Qt already
    // shows the change.
    if (alternateImage_) refresh();
    sendAction(action(), target());
}

// Follows the order in which Qt steps a tristate check box: unchecked, partially checked, checked,
// then unchecked again.
NSControlStateValue NSButton::nextState() const
{
    if (allowsMixed_) {
        if (state_ == NSControlStateValueOff) return NSControlStateValueMixed;
        return state_ == NSControlStateValueMixed ? NSControlStateValueOn : NSControlStateValueOff;
    }
    return state_ == NSControlStateValueOn ? NSControlStateValueOff : NSControlStateValueOn;
}

void NSButton::setState(NSControlStateValue state)
{
    // Mixed becomes on where mixed states are not allowed. The clamp then brings values above the
    // range down to on, so 5 is stored as 1.
    if (state == NSControlStateValueMixed && !allowsMixed_) state = NSControlStateValueOn;
    state_ = std::clamp<NSControlStateValue>(state, NSControlStateValueMixed, NSControlStateValueOn);
    refresh();
}

void NSButton::setAllowsMixedState(bool allows)
{
    allowsMixed_ = allows;
    // A mixed state cannot outlast the permission for it, so it turns on, as in `setState`.
    if (!allows && state_ == NSControlStateValueMixed) state_ = NSControlStateValueOn;
    refresh();
}

void NSButton::setTitle(std::string title)
{
    title_ = std::move(title);
    // A plain title ends the attributed one; otherwise `refresh` would go on using the old font,
    // colour and runs.
    attributedTitle_.reset();
    refresh();
}

NSAttributedString NSButton::attributedTitle() const
{
    if (attributedTitle_) return *attributedTitle_;
    auto style = std::make_shared<NSMutableParagraphStyle>();
    style->setAlignment(NSTextAlignment::center);
    // Built at each call from the current title and cell font and not stored, so it follows later
    // changes to either.
    return NSAttributedString(NSString(title_), {{NSFontAttributeName, cell()->font()},
                                                 {NSParagraphStyleAttributeName, std::shared_ptr<NSParagraphStyle>(style)}});
}

void NSButton::setAttributedTitle(NSAttributedString title)
{
    // The plain text is taken before the move empties the argument, and keeps `title()` in step
    // with the attributed title.
    title_ = title.string().utf8();
    attributedTitle_ = std::move(title);
    refresh();
}

void NSButton::setImage(std::shared_ptr<NSImage> image)
{
    image_ = std::move(image);
    refresh();
}

void NSButton::setAlternateImage(std::shared_ptr<NSImage> image)
{
    alternateImage_ = std::move(image);
    refresh();
}

void NSButton::setContentTintColor(NSColor::Ptr color)
{
    tint_ = std::move(color);
    refresh();
}

void NSButton::setBordered(bool bordered)
{
    bordered_ = bordered;
    refresh();
}

void NSButton::cellDidChange() { refresh(); }

CGSize NSButton::intrinsicContentSize() const
{
    if (bordered_ || !qobject_cast<QPushButton*>(button_)) return NSControl::intrinsicContentSize();
    // A borderless push button is as large as its content.
    QSize text = button_->fontMetrics().size(Qt::TextShowMnemonic, button_->text());
    QSize icon = button_->icon().isNull() ? QSize() : button_->iconSize();
    // The gap counts only between an icon and a text: text of 40 × 16 beside an icon of 16 × 16
    // gives 60 × 16. The text is measured with mnemonics read, so the doubled ampersand in "R&&D"
    // counts as the single one shown.
    int spacing = !icon.isEmpty() && !text.isEmpty() ? 4 : 0;
    return {CGFloat(text.width() + icon.width() + spacing), CGFloat(std::max(text.height(), icon.height()))};
}

void NSButton::drawRect(const CGRect&) { cell()->drawWithFrame(bounds(), *this); }

bool NSButton::isHighlighted() const { return button_ && button_->isDown(); }

bool NSButton::isInside(const NSEvent& event) const
{
    // The event's location is in window coordinates, and the null view stands for the window in
    // the conversion.
    return bounds().contains(convertPointFromView(event.locationInWindow(), nullptr));
}

// Presses on the view itself, away from the Qt button's own events, track as the Qt button would.
void NSButton::mouseDown(const NSEvent&)
{
    if (isEnabled()) button_->setDown(true);
}

void NSButton::mouseDragged(const NSEvent& event)
{
    // Dragging off the button lifts it and dragging back presses it again, so its look tells
    // whether a release would click.
    if (isEnabled()) button_->setDown(isInside(event));
}

void NSButton::mouseUp(const NSEvent& event)
{
    if (!isEnabled()) return;
    button_->setDown(false);
    // The Qt click emits `clicked`, so the state moves on and the action is sent just as for a
    // click on the Qt button. A release outside only lifts the button.
    if (isInside(event)) button_->click();
}
