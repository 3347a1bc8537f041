#include "AppKitQt/NSButton.h"

#include "AppKit/NSAttributedStringKeys.h"
#include "AppKit/NSImage.h"
#include "AppKitQt/NSGraphicsContext.h"
#include "AppKitGui/QtConversions.h"

#include <QCheckBox>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>

namespace {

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
    setFrameSize(intrinsicContentSize());
}

void NSButton::setButtonType(NSButtonType type)
{
    bool rebuilds = (type == NSButtonType::switchButton) != (type_ == NSButtonType::switchButton) ||
                    (type == NSButtonType::radio) != (type_ == NSButtonType::radio);
    type_ = type;
    if (rebuilds) rebuild();
    else refresh();
}

void NSButton::rebuild()
{
    QAbstractButton* button;
    if (type_ == NSButtonType::switchButton) button = new QCheckBox;
    else if (type_ == NSButtonType::radio) button = new QRadioButton;
    else button = new QPushButton;
    // The state moves on only through `clicked`, which keeps it and the Qt button together.
    QObject::connect(button, &QAbstractButton::clicked, button, [this] { clicked(); });
    QAbstractButton* old = button_;
    button_ = button;
    setControlWidget(button);
    delete old;
    refresh();
}

void NSButton::refresh()
{
    if (!button_ || refreshing_) return;
    refreshing_ = true;
    button_->setText(buttonText(title_));
    NSAttributedString::Attributes attributes;
    if (attributedTitle_ && attributedTitle_->length() > 0) attributes = attributedTitle_->attributesAtIndex(0);
    const Any* font = attributes.find(NSFontAttributeName);
    button_->setFont(toQFont(font && font->is<NSFont>() ? *font->as<NSFont>() : cell()->font()));
    QPalette palette;
    const Any* color = attributes.find(NSForegroundColorAttributeName);
    if (auto qcolor = resolvedColor(color ? color->as<NSColor::Ptr>().value_or(nullptr) : nullptr)) {
        palette.setColor(QPalette::ButtonText, *qcolor);
        palette.setColor(QPalette::WindowText, *qcolor);
    }
    button_->setPalette(palette);

    if (auto* push = qobject_cast<QPushButton*>(button_)) push->setFlat(!bordered_);
    if (auto* check = qobject_cast<QCheckBox*>(button_)) {
        check->setTristate(allowsMixed_);
        check->setCheckState(toCheckState(state_));
    } else {
        button_->setCheckable(isToggling(type_) || type_ == NSButtonType::radio);
        if (button_->isCheckable()) button_->setChecked(state_ == NSControlStateValueOn);
    }

    const auto& shown = state_ == NSControlStateValueOn && alternateImage_ ? alternateImage_ : image_;
    if (shown && shown->isValid()) {
        qreal scale = devicePixelRatioF();
        QImage picture = toQImage(*shown, scale);
        if (shown->isTemplate()) {
            QColor ink = resolvedColor(tint_ ? tint_ : NSColor::labelColor()).value_or(Qt::black);
            QPainter painter(&picture);
            painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
            painter.fillRect(picture.rect(), ink);
        }
        QPixmap pixmap = QPixmap::fromImage(picture);
        pixmap.setDevicePixelRatio(scale);
        button_->setIcon(QIcon(pixmap));
        button_->setIconSize(QSizeF(shown->size().width, shown->size().height).toSize());
    } else {
        button_->setIcon(QIcon());
    }
    refreshing_ = false;
    invalidateIntrinsicContentSize();
    update();
}

void NSButton::clicked()
{
    if (auto* check = qobject_cast<QCheckBox*>(button_)) state_ = fromCheckState(check->checkState());
    else if (button_->isCheckable()) state_ = button_->isChecked() ? NSControlStateValueOn : NSControlStateValueOff;
    if (alternateImage_) refresh();
    sendAction(action(), target());
}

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
    if (state == NSControlStateValueMixed && !allowsMixed_) state = NSControlStateValueOn;
    state_ = std::clamp<NSControlStateValue>(state, NSControlStateValueMixed, NSControlStateValueOn);
    refresh();
}

void NSButton::setAllowsMixedState(bool allows)
{
    allowsMixed_ = allows;
    if (!allows && state_ == NSControlStateValueMixed) state_ = NSControlStateValueOn;
    refresh();
}

void NSButton::setTitle(std::string title)
{
    title_ = std::move(title);
    attributedTitle_.reset();
    refresh();
}

NSAttributedString NSButton::attributedTitle() const
{
    if (attributedTitle_) return *attributedTitle_;
    auto style = std::make_shared<NSMutableParagraphStyle>();
    style->setAlignment(NSTextAlignment::center);
    return NSAttributedString(NSString(title_), {{NSFontAttributeName, cell()->font()},
                                                 {NSParagraphStyleAttributeName, std::shared_ptr<NSParagraphStyle>(style)}});
}

void NSButton::setAttributedTitle(NSAttributedString title)
{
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
    int spacing = !icon.isEmpty() && !text.isEmpty() ? 4 : 0;
    return {CGFloat(text.width() + icon.width() + spacing), CGFloat(std::max(text.height(), icon.height()))};
}

void NSButton::drawRect(const CGRect&) { cell()->drawWithFrame(bounds(), *this); }

bool NSButton::isHighlighted() const { return button_ && button_->isDown(); }

bool NSButton::isInside(const NSEvent& event) const
{
    return bounds().contains(convertPointFromView(event.locationInWindow(), nullptr));
}

// Presses on the view itself, away from the Qt button's own events, track as the Qt button would.
void NSButton::mouseDown(const NSEvent&)
{
    if (isEnabled()) button_->setDown(true);
}

void NSButton::mouseDragged(const NSEvent& event)
{
    if (isEnabled()) button_->setDown(isInside(event));
}

void NSButton::mouseUp(const NSEvent& event)
{
    if (!isEnabled()) return;
    button_->setDown(false);
    if (isInside(event)) button_->click();
}
