#pragma once
// The tool-stripe document view with drag and drop: a tab dragged within the stripe moves to where it is
// dropped; one dropped on another stripe of the same item type leaves this stripe and joins that one at the
// drop position. While a drag is over the stripe, the drop indicator marks the gap where the tab would land,
// and a tab from a stripe that turns its tabs otherwise is redrawn in this stripe's turn.

#include "vynUIReusable/AppKit/Custom/ToolStripe/C0ToolStripeDocumentView.h"
#include "vynUIReusable/AppKit/Custom/ToolStripe/CToolStripeDropIndicatorView.h"
#include "vynUIReusable/AppKit/Custom/ToolStripe/SToolStripePasteboardType.h"
#include "vynUIReusable/AppKit/Custom/ToolStripe/ToolStripeDropGeometry.h"

#include "vynFoundationExtensions/DraggingExtensions.h"
#include "vynFoundationExtensions/PasteboardExtensions.h"

#include "AppKitQt/NSDraggingSession.h"

#include <cmath>
#include <optional>
#include <string>
#include <utility>

namespace qo {

template <PDraggableToolStripeTabItem T>
class C1ToolStripeDocumentView : public C0ToolStripeDocumentView<T>, public NSDraggingSource {
    using Base = C0ToolStripeDocumentView<T>;

public:
    using Item = typename Base::Item;
    // An item dropped in from another stripe, with this stripe's id.
    using MovedItem = std::pair<Item, std::string>;

    explicit C1ToolStripeDocumentView(EToolStripeOrientation orientation) : Base(orientation)
    {
        CToolStripeDropIndicatorView& indicator = dropIndicatorView();
        indicator.setHidden(true);
        indicator.setIsHorizontal(!orientation.isHorizontal());
        this->addSubview(&indicator);
        this->registerForDraggedTypes({SToolStripePasteboardType::tabTarItem});
    }

    CGFloat dropIndicatorThikness() const { return 6; }

    // Made on first use; drawn above the tabs.
    virtual CToolStripeDropIndicatorView& dropIndicatorView()
    {
        if (!dropIndicatorView_) dropIndicatorView_ = new CToolStripeDropIndicatorView();
        return *dropIndicatorView_;
    }

    // The event a drag starts from; kept after the drag.
    virtual const std::optional<NSEvent>& mouseDownEvent() const { return mouseDownEvent_; }
    virtual void setMouseDownEvent(std::optional<NSEvent> event) { mouseDownEvent_ = std::move(event); }

    // Announces an item dropped in from another stripe. A move within the stripe, and the removal of an item
    // that went to another stripe, show only in `tabItems`.
    EventHandler<MovedItem>& onDidMove() { return onDidMove_; }

    void _updateLayout(const CGSize& size) override
    {
        CToolStripeDropIndicatorView& indicator = dropIndicatorView();
        if (this->orientation().isHorizontal()) indicator.setFrameSize({dropIndicatorThikness(), size.height});
        else indicator.setFrameSize({size.width, dropIndicatorThikness()});
        Base::_updateLayout(size);
    }

    // Source side.

    NSDragOperation draggingSessionSourceOperationMaskFor(NSDraggingSession&, NSDraggingContext) override
    {
        toolStripeLogger()->verbose("draggingSession:sourceOperationMaskFor", std::nullopt, "DS");
        return NSDragOperationPrivate;
    }

    void draggingSessionWillBeginAt(NSDraggingSession& session, CGPoint point) override
    {
        toolStripeLogger()->verbose("draggingSession:willBeginAt", LogDetails{{"point", toString(point)}}, "DS");
        if (Item item = _tabItem(session.draggingPasteboard())) item->view()->setAlphaValue(0.25);
    }

    void draggingSessionMovedTo(NSDraggingSession&, CGPoint) override {}

    // A move took the item to another stripe; anything else leaves it here.
    void draggingSessionEndedAt(NSDraggingSession& session, CGPoint point, NSDragOperation operation) override
    {
        toolStripeLogger()->verbose("draggingSession:endedAt",
                                    LogDetails{{"point", toString(point)}, {"operation", description(operation)}}, "DS");
        Item item = _tabItem(session.draggingPasteboard());
        if (!item) return;
        if (operation == NSDragOperationMove) this->removeTabItem(item->id());
        else item->view()->setAlphaValue(1);
    }

    // Destination side.

    NSDragOperation draggingEntered(NSDraggingInfo& sender) override
    {
        toolStripeLogger()->verbose("draggingEntered", std::nullopt, "DD");
        _updateDropIndicator(_draggedImageFrame(sender));
        if (isSource(sender)) return NSDragOperationPrivate;
        _updateDraggingFrameIfNeeded(sender);
        return NSDragOperationMove;
    }

    NSDragOperation draggingUpdated(NSDraggingInfo& sender) override
    {
        _updateDropIndicator(_draggedImageFrame(sender));
        return isSource(sender) ? NSDragOperationPrivate : NSDragOperationMove;
    }

    bool wantsPeriodicDraggingUpdates() const override { return false; }

    void draggingExited(NSDraggingInfo*) override
    {
        toolStripeLogger()->verbose("draggingExited", std::nullopt, "DD");
        dropIndicatorView().setHidden(true);
    }

    void draggingEnded(NSDraggingInfo&) override
    {
        toolStripeLogger()->verbose("draggingEnded", std::nullopt, "DD");
        dropIndicatorView().setHidden(true);
    }

    void concludeDragOperation(NSDraggingInfo*) override {}

    // Moves an own item, or inserts one made from the pasteboard; answers whether the stripe changed.
    bool performDragOperation(NSDraggingInfo& sender) override
    {
        bool own = isSource(sender);
        Item item = own ? _tabItem(sender.draggingPasteboard()) : newTabItem(sender.draggingPasteboard());
        if (!item) return false;
        std::optional<CGRect> draggedFrame = _draggedImageFrame(sender);
        std::optional<std::size_t> index = _calculateDropIndex(draggedFrame);
        std::optional<std::string> imageLocation;
        if (draggedFrame) imageLocation = toString(draggedFrame->origin);
        toolStripeLogger()->verbose(
            "performDragOperation",
            LogDetails{{"itemId", item->id()},
                       {"draggingLocation", toString(this->convertPointFromView(sender.draggingLocation(), nullptr))},
                       {"draggedImageLocation", imageLocation}},
            "DD");
        if (!index) return false;
        if (!own) {
            this->insertTabItem(item, *index);
            onDidMove_.fire({item, this->id()});
            return true;
        }
        std::optional<std::size_t> position = _indexOfTabItem(item->id());
        if (!position || *position == *index) return false;
        this->moveTabItem(*position, *index);
        return true;
    }

    // Redraws the dragged tabs in this stripe's turn when the source stripe, of the same item type, turns its
    // tabs otherwise; between a horizontal and a vertical stripe the frame turns too, centred on the pointer.
    virtual void _updateDraggingFrameIfNeeded(NSDraggingInfo& sender)
    {
        auto* source = dynamic_cast<C1ToolStripeDocumentView*>(sender.draggingSource());
        if (!source) return;
        ERotatableViewRotation theirs = source->_tabItemRotation(), ours = this->_tabItemRotation();
        if (theirs == ours) return;
        bool swapsSize = (theirs == ERotatableViewRotation::none) != (ours == ERotatableViewRotation::none);
        CGPoint pointer = this->convertPointFromView(sender.draggingLocation(), nullptr);
        enumerateDraggingItems<NSPasteboardItem>(
            sender, NSDraggingItemEnumerationOptions(0), this, {"NSPasteboardItem"}, {},
            [&](NSDraggingItem& dragging, const NSPasteboardItem& pasteboardItem, std::int64_t, bool&) {
                auto dictionary = dictionaryForType(pasteboardItem, SToolStripePasteboardType::tabTarItem);
                if (!dictionary) return;
                Item item = T::fromPasteboardDictionary(*dictionary);
                if (!item) return;
                CToolStripeTabItemContentView wrapper(item->id(), item->view());
                wrapper.update(ours);
                CGRect old = dragging.draggingFrame();
                CGRect next = old;
                if (swapsSize) {
                    CGSize size{old.size.height, old.size.width};
                    next = CGRect(pointer.x - size.width / 2, pointer.y - size.height / 2, size.width, size.height);
                }
                wrapper.setFrame(CGRect(CGPoint(), next.size));
                std::shared_ptr<NSImage> image = snapshotImage(wrapper);
                toolStripeLogger()->verbose("draggingFrame", LogDetails{{"old", toString(old)}, {"new", toString(next)}});
                dragging.setDraggingFrame(next, std::move(image));
            });
    }

    // Shows the indicator at the gap the dragged frame would land in, or hides it without one.
    virtual void _updateDropIndicator(const std::optional<CGRect>& draggedImageFrame)
    {
        std::optional<std::size_t> index = _calculateDropIndex(draggedImageFrame);
        CToolStripeDropIndicatorView& indicator = dropIndicatorView();
        if (!index) {
            indicator.setHidden(true);
            return;
        }
        toolStripeLogger()->verbose("dropIndex: " + std::to_string(*index));
        indicator.setFrameOrigin(toolStripeDropIndicatorOrigin(this->orientation(), tabFrames(), this->frame(), *index,
                                                               dropIndicatorThikness()));
        indicator.setHidden(false);
    }

    virtual std::optional<std::size_t> _calculateDropIndex(const std::optional<CGRect>& draggedImageFrame)
    {
        return toolStripeDropIndex(this->orientation(), tabFrames(), draggedImageFrame);
    }

    // The frame, in this view, of the first dragged item that carries a tab.
    virtual std::optional<CGRect> _draggedImageFrame(NSDraggingInfo& sender)
    {
        std::optional<CGRect> frame;
        enumerateDraggingItems<NSPasteboardItem>(
            sender, NSDraggingItemEnumerationOptions(0), this, {"NSPasteboardItem"}, {},
            [&](NSDraggingItem& dragging, const NSPasteboardItem& pasteboardItem, std::int64_t, bool& stop) {
                if (!dictionaryForType(pasteboardItem, SToolStripePasteboardType::tabTarItem)) return;
                frame = dragging.draggingFrame();
                stop = true;
            });
        return frame;
    }

    virtual std::optional<std::size_t> _indexOfTabItem(const std::string& id)
    {
        const std::vector<Item>& items = this->tabItems();
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i]->id() == id) return i;
        return std::nullopt;
    }

    // This stripe's item whose id the dragged dictionary holds.
    virtual Item _tabItem(const NSPasteboard& pasteboard)
    {
        AnyDictionary dictionary =
            dictionaryForType(pasteboard, SToolStripePasteboardType::tabTarItem).value_or(AnyDictionary());
        const Any* id = dictionary.find(Any(T::pasteboardIdKey()));
        if (!id || !id->stringValue()) return nullptr;
        std::optional<std::size_t> index = _indexOfTabItem(*id->stringValue());
        return index ? this->tabItems()[*index] : nullptr;
    }

protected:
    void mouseDown(const NSEvent& event) override
    {
        mouseDownEvent_ = event;
        toolStripeLogger()->verbose("mouseDown", std::nullopt, "M");
    }

    // From 2 points away from the mouse down, drags the tab pressed.
    void mouseDragged(const NSEvent& event) override
    {
        if (!mouseDownEvent_) return;
        CGPoint down = mouseDownEvent_->locationInWindow(), now = event.locationInWindow();
        CGPoint downInView = this->convertPointFromView(down, nullptr);
        CGFloat distance = std::hypot(now.x - down.x, now.y - down.y);
        toolStripeLogger()->verbose("mouseDragged",
                                    LogDetails{{"distance", distance}, {"downLocationInView", toString(downInView)}}, "M");
        if (distance < 2) return;
        CToolStripeTabItemContentView* pressed = nullptr;
        for (CToolStripeTabItemContentView* wrapper : this->_tabItemContentViews())
            if (wrapper->frame().contains(downInView)) {
                pressed = wrapper;
                break;
            }
        if (!pressed) return;
        std::optional<std::size_t> index = _indexOfTabItem(pressed->id());
        if (!index) return;
        NSPasteboardItem pasteboardItem;
        pasteboardItem.setPropertyListForType(Any::dictionary(this->tabItems()[*index]->pasteboardDictionary()),
                                              SToolStripePasteboardType::tabTarItem);
        NSDraggingItem dragging{Any(pasteboardItem)};
        dragging.setDraggingFrame(pressed->frame(), snapshotImage(*pressed));
        NSDraggingSession* session = this->beginDraggingSession({dragging}, *mouseDownEvent_, *this);
        if (!session) return;
        session->setAnimatesToStartingPositionsOnCancelOrFail(true);
        session->setDraggingFormation(NSDraggingFormationNone);
    }

private:
    bool isSource(NSDraggingInfo& sender) const
    {
        return sender.draggingSource() == static_cast<const NSDraggingSource*>(this);
    }

    Item newTabItem(const NSPasteboard& pasteboard)
    {
        auto dictionary = dictionaryForType(pasteboard, SToolStripePasteboardType::tabTarItem);
        return dictionary ? T::fromPasteboardDictionary(*dictionary) : nullptr;
    }

    std::vector<CGRect> tabFrames()
    {
        std::vector<CGRect> frames;
        for (CToolStripeTabItemContentView* wrapper : this->_orderedTabItemContentViews()) frames.push_back(wrapper->frame());
        return frames;
    }

    CToolStripeDropIndicatorView* dropIndicatorView_ = nullptr;
    std::optional<NSEvent> mouseDownEvent_;
    EventHandler<MovedItem> onDidMove_;
};

}  // namespace qo
