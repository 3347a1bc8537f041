#include "AppKitQt/NSToolbarItem.h"

#include "AppKitQt/NSApplication.h"
#include "AppKitQt/NSToolbar.h"
#include "AppKitQt/NSView.h"
#include "AppKitGui/QtConversions.h"

#include <QAction>
#include <QIcon>
#include <QPixmap>
#include <QPointer>
#include <QWidgetAction>

namespace {

// Holds an item's view while a toolbar shows it, at the view's size; the view goes back to its item when the
// holder goes.
class ViewHolder : public QWidget {
public:
    ViewHolder(QWidget* parent, NSView* view) : QWidget(parent), view_(view)
    {
        view->QWidget::setParent(this);
        view->setFrameOrigin(CGPoint());
        view->QWidget::move(0, 0);
        view->QWidget::show();
    }
    ~ViewHolder() override
    {
        if (view_) {
            view_->QWidget::hide();
            view_->QWidget::setParent(nullptr);
        }
    }
    QSize sizeHint() const override
    {
        return view_ ? QSize(int(view_->frame().size.width), int(view_->frame().size.height)) : QSize();
    }

private:
    QPointer<NSView> view_;
};

// Shows the item's view through a holder, so that the toolbar never owns the view.
class ViewAction : public QWidgetAction {
public:
    ViewAction(QObject* parent, NSView* view) : QWidgetAction(parent), view_(view) {}

protected:
    QWidget* createWidget(QWidget* parent) override { return view_ ? new ViewHolder(parent, view_) : nullptr; }
    void deleteWidget(QWidget* widget) override { delete widget; }

private:
    QPointer<NSView> view_;
};

}  // namespace

NSToolbarItem::NSToolbarItem(NSToolbarItemIdentifier itemIdentifier) : itemIdentifier_(std::move(itemIdentifier)) {}

NSToolbarItem::~NSToolbarItem() { dropAction(); }

bool NSToolbarItem::sendAction() { return action_ && NSApplication::shared().sendAction(*action_, target(), this); }

void NSToolbarItem::setLabel(std::string label)
{
    label_ = std::move(label);
    refreshAction();
}

void NSToolbarItem::setImage(std::shared_ptr<NSImage> image)
{
    image_ = std::move(image);
    refreshAction();
}

void NSToolbarItem::setView(std::unique_ptr<NSView> view)
{
    // A view item and a button item are different actions: the toolbar is told to show the new one.
    bool shown = qtAction_ != nullptr;
    dropAction();
    view_ = std::move(view);
    if (shown && toolbar()) toolbar()->itemsChanged({});
}

QAction* NSToolbarItem::qtAction()
{
    if (qtAction_) return qtAction_.get();
    if (view_) qtAction_ = std::make_unique<ViewAction>(nullptr, view_.get());
    else qtAction_ = std::make_unique<QAction>();
    QObject::connect(qtAction_.get(), &QAction::triggered, [this] {
        if (NSToolbar* bar = toolbar()) bar->itemWasChosen({}, *this);
        sendAction();
    });
    refreshAction();
    return qtAction_.get();
}

void NSToolbarItem::setToolbar(Badge<NSToolbar>, NSToolbar* toolbar) { toolbar_ = toolbar; }

void NSToolbarItem::refreshAction()
{
    if (!qtAction_) return;
    qtAction_->setText(toQString(label_));
    qtAction_->setToolTip(toQString(label_));
    qtAction_->setIconText(toQString(label_));
    if (image_ && image_->isValid()) {
        constexpr qreal scale = 2;
        QPixmap pixmap = QPixmap::fromImage(toQImage(*image_, scale));
        pixmap.setDevicePixelRatio(scale);
        qtAction_->setIcon(QIcon(pixmap));
    } else {
        qtAction_->setIcon(QIcon());
    }
}

void NSToolbarItem::dropAction()
{
    if (!qtAction_) return;
    // Widgets that show the action let go of it, and of the view's holder with it.
    for (QObject* object : qtAction_->associatedObjects())
        if (auto* widget = qobject_cast<QWidget*>(object)) widget->removeAction(qtAction_.get());
    qtAction_.reset();
}
