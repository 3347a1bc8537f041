#pragma once
// The root of the view ladder: a view built in code whose set-up hooks run once, in order, right after it
// is made. A constructor cannot reach a subclass's overrides, so ladder views come only from `make`, which
// constructs the view with every field at its default and then runs `setup()` through the virtual table.

#include "AppKitQt/NSView.h"

#include <concepts>
#include <memory>
#include <utility>

namespace qo {

class C0View;

namespace ladder_detail {

struct Setup {
    static void run(C0View& view);
};

}  // namespace ladder_detail

// Makes a ladder view and runs its set-up sequence once.
template <class T, class... Args>
    requires std::derived_from<T, C0View>
std::unique_ptr<T> make(Args&&... args)
{
    auto view = std::unique_ptr<T>(new T(std::forward<Args>(args)...));
    ladder_detail::Setup::run(*view);
    return view;
}

class C0View : public NSView {
public:
    explicit C0View(const CGRect& frame = CGRect()) : NSView(frame) {}

    // Whether `make` has run the set-up sequence.
    bool isSetUp() const { return isSetUp_; }

protected:
    // Run once by `make`: the four hooks in order. Overrides run their superclass's form.
    virtual void setup();

    // Creating and adding subviews.
    virtual void setupUI() {}
    // Adding constraints.
    virtual void setupLayout() {}
    // Binding handlers and actions.
    virtual void setupHandlers() {}
    // Initial values.
    virtual void setupDefaults() {}

    // Outside release builds, a view that did not come from `make` stops the process here.
    void viewDidMoveToSuperview() override;

private:
    friend struct ladder_detail::Setup;

    bool isSetUp_ = false;
};

}  // namespace qo
