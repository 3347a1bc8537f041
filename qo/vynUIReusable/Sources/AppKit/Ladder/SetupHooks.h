#pragma once
// The four set-up hooks of the ladders, empty here, over a platform class, and the sequence that sends
// them in their fixed order.

namespace qo {

template <class Base>
class WithSetupHooks : public Base {
public:
    using Base::Base;

protected:
    void sendSetupHooks()
    {
        setupUI();
        setupLayout();
        setupHandlers();
        setupDefaults();
    }

    // Creating and adding subviews.
    virtual void setupUI() {}
    // Adding constraints.
    virtual void setupLayout() {}
    // Binding handlers and actions.
    virtual void setupHandlers() {}
    // Initial values.
    virtual void setupDefaults() {}
};

}  // namespace qo
