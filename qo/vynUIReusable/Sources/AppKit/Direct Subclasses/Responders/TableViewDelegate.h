#pragma once
// A table view delegate that forwards the row-view, should-select and cell-view questions to a context it
// holds weakly, loading it for each call, and answers its own defaults where the context implements none.
// A context implements an operation by deriving from that operation's interface below, so that one that
// does not implement it stays apart from one that answers null.

#include "vynUIReusable/AppKit/Direct Subclasses/Responders/TableRowView.h"

#include "vynUIExtensions/AppKit/Collections/NSTableView+Reuse.h"

#include "AppKitQt/NSTableView.h"

#include <concepts>
#include <memory>
#include <type_traits>
#include <variant>

namespace qo {

// The operations a context may implement, named as the platform delegate's, so that a context that is
// also a table's own delegate answers both with one override.
class TableViewRowViewProviding {
public:
    virtual ~TableViewRowViewProviding() = default;
    virtual NSTableRowView* rowViewForRow(NSTableView& table, long row) = 0;
};
class TableViewRowSelecting {
public:
    virtual ~TableViewRowSelecting() = default;
    virtual bool shouldSelectRow(NSTableView& table, long row) = 0;
};
class TableViewCellViewProviding {
public:
    virtual ~TableViewCellViewProviding() = default;
    virtual NSView* viewForTableColumn(NSTableView& table, NSTableColumn* column, long row) = 0;
};

// `Context` is a platform object, held by a weak reference, or one owned by shared pointers, held by a weak
// pointer that keeps it alive for the length of a call.
template <class Context>
    requires std::is_polymorphic_v<Context>
class TableViewDelegate : public NSObject, public NSTableViewDelegate {
public:
    explicit TableViewDelegate(Context* context)
        requires std::derived_from<Context, NSObject>
        : context_(NSWeakReference<Context>(context))
    {
    }
    explicit TableViewDelegate(const std::shared_ptr<Context>& context) : context_(std::weak_ptr<Context>(context)) {}

    // Without a context, or with one that does not decide, rows are selectable when this is on.
    bool isSelectionEnabled() const { return isSelectionEnabled_; }
    void setSelectionEnabled(bool enabled) { isSelectionEnabled_ = enabled; }

    // Null once the context is gone.
    Context* context() const
    {
        return withContext([](Context* context) { return context; });
    }
    void setContext(Context* context)
        requires std::derived_from<Context, NSObject>
    {
        context_ = NSWeakReference<Context>(context);
    }
    void setContext(const std::shared_ptr<Context>& context) { context_ = std::weak_ptr<Context>(context); }

    // No context: null. A context's own answer, null included. Otherwise a `TableRowView` from the table's
    // reuse queue, separated in the table's grid colour.
    NSTableRowView* rowViewForRow(NSTableView& table, long row) override
    {
        return withContext([&](Context* context) -> NSTableRowView* {
            if (!context) return nullptr;
            if (auto* providing = dynamic_cast<TableViewRowViewProviding*>(context))
                return providing->rowViewForRow(table, row);
            auto* rowView = makeView<TableRowView>(table, reusableID<TableRowView>());
            rowView->setSeparatorColor(table.gridColor());
            rowView->setNeedsDisplay(true);
            return rowView;
        });
    }
    // No context: true. A context's own answer. Otherwise `isSelectionEnabled`.
    bool shouldSelectRow(NSTableView& table, long row) override
    {
        return withContext([&](Context* context) {
            if (!context) return true;
            if (auto* selecting = dynamic_cast<TableViewRowSelecting*>(context))
                return selecting->shouldSelectRow(table, row);
            return isSelectionEnabled_;
        });
    }
    // A context's own answer; otherwise null.
    NSView* viewForTableColumn(NSTableView& table, NSTableColumn* column, long row) override
    {
        return withContext([&](Context* context) -> NSView* {
            auto* providing = dynamic_cast<TableViewCellViewProviding*>(context);
            return providing ? providing->viewForTableColumn(table, column, row) : nullptr;
        });
    }

private:
    template <class Call>
    auto withContext(Call&& call) const
    {
        if (auto* shared = std::get_if<std::weak_ptr<Context>>(&context_)) {
            std::shared_ptr<Context> loaded = shared->lock();
            return call(loaded.get());
        }
        return call(std::get<NSWeakReference<Context>>(context_).get());
    }

    bool isSelectionEnabled_ = true;
    std::variant<NSWeakReference<Context>, std::weak_ptr<Context>> context_;
};

}  // namespace qo
