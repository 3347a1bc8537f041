#include "vynFoundationObservables/DisposeBag.h"

namespace qo {

DisposeBag::~DisposeBag() { dispose(); }

void DisposeBag::insert(std::shared_ptr<Disposable> disposable)
{
    if (disposable)
        items_.push_back(std::move(disposable));
}

DisposeBag& DisposeBag::operator+=(std::shared_ptr<Disposable> disposable)
{
    insert(std::move(disposable));
    return *this;
}

void DisposeBag::dispose()
{
    auto snapshot = items_;
    for (const auto& item : snapshot)
        item->dispose();
    // Released after the bag is empty again, as releasing may run closures
    // that use the bag.
    auto removed = std::move(items_);
    items_.clear();
}

} // namespace qo
