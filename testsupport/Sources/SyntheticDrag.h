#pragma once
// The Qt drag events a platform drag sends while the pointer moves over a window, for tests under the
// offscreen platform, whose drags end at once. The nearest widget under the pointer that accepts drops is the
// target: it gets the enter and the moves, and the drop when its last move took the drag; a new target, or
// the end, sends it the leave.

#include <QApplication>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QPointer>
#include <QWidget>

class SyntheticDrag {
public:
    explicit SyntheticDrag(const QMimeData* data, Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction)
        : data_(data), actions_(actions)
    {
    }

    // Moves the pointer to a position in the window; answers whether the target would take a drop there.
    bool moveTo(QWidget& window, QPoint position)
    {
        QWidget* under = window.childAt(position);
        QWidget* target = under ? under : &window;
        while (target && !target->isWindow() && !target->acceptDrops()) target = target->parentWidget();
        if (target && !target->acceptDrops()) target = nullptr;
        if (target != target_) {
            leave();
            target_ = target;
            if (target_) {
                QDragEnterEvent enter(target_->mapFrom(&window, position), actions_, data_, Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(target_, &enter);
                if (!enter.isAccepted()) target_ = nullptr;
            }
        }
        accepts_ = false;
        if (!target_) return false;
        position_ = target_->mapFrom(&window, position);
        QDragMoveEvent move(position_, actions_, data_, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target_, &move);
        accepts_ = move.isAccepted();
        return accepts_;
    }

    // The pointer left the target.
    void leave()
    {
        if (!target_) return;
        QDragLeaveEvent leave;
        QApplication::sendEvent(target_, &leave);
        target_ = nullptr;
    }

    // Releases the button: answers the action of the target that took the drop, or none when no target would.
    Qt::DropAction drop()
    {
        if (!target_ || !accepts_) {
            leave();
            return Qt::IgnoreAction;
        }
        QDropEvent drop(QPointF(position_), actions_, data_, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(target_, &drop);
        target_ = nullptr;
        return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
    }

private:
    const QMimeData* data_;
    Qt::DropActions actions_;
    QPointer<QWidget> target_;
    QPoint position_;
    bool accepts_ = false;
};
