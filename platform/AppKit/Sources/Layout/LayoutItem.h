#pragma once
// What constraints relate: views and layout guides. An item has a frame in the coordinates of its container
// and offers anchors for making constraints.

#include "AppKit/Layout/NSLayoutAnchor.h"

#include <memory>
#include <string>

class LayoutView;

class LayoutItem {
public:
    virtual ~LayoutItem();
    LayoutItem(const LayoutItem&) = delete;
    LayoutItem& operator=(const LayoutItem&) = delete;

    // The view in whose coordinates the frame is given: a view's superview, a guide's owning view.
    virtual LayoutView* layoutContainer() const = 0;
    // The view that stands for the item in the view tree: a view itself, a guide's owning view.
    virtual LayoutView* hostView() const = 0;
    virtual CGRect frame() const = 0;
    // The item's name in constraint descriptions and layout dumps.
    virtual std::string layoutDescription() const;

    NSLayoutXAxisAnchor leadingAnchor() { return {this, NSLayoutConstraint::Attribute::leading}; }
    NSLayoutXAxisAnchor trailingAnchor() { return {this, NSLayoutConstraint::Attribute::trailing}; }
    NSLayoutXAxisAnchor leftAnchor() { return {this, NSLayoutConstraint::Attribute::left}; }
    NSLayoutXAxisAnchor rightAnchor() { return {this, NSLayoutConstraint::Attribute::right}; }
    NSLayoutXAxisAnchor centerXAnchor() { return {this, NSLayoutConstraint::Attribute::centerX}; }
    NSLayoutYAxisAnchor topAnchor() { return {this, NSLayoutConstraint::Attribute::top}; }
    NSLayoutYAxisAnchor bottomAnchor() { return {this, NSLayoutConstraint::Attribute::bottom}; }
    NSLayoutYAxisAnchor centerYAnchor() { return {this, NSLayoutConstraint::Attribute::centerY}; }
    NSLayoutDimension widthAnchor() { return {this, NSLayoutConstraint::Attribute::width}; }
    NSLayoutDimension heightAnchor() { return {this, NSLayoutConstraint::Attribute::height}; }

    // Whether the active constraints leave the frame open. Approximate: an item whose frame could move
    // without making any constraint worse is reported.
    bool hasAmbiguousLayout() const;

protected:
    LayoutItem() = default;
    // Receives the frame that the layout engine solved, in container coordinates.
    virtual void applyLayoutFrame(const CGRect& frame) = 0;

private:
    friend class NSLayoutConstraint;
    friend class LayoutView;

    // Expires with the item, so that constraints notice an item that is gone.
    std::shared_ptr<const int> lifetime_ = std::make_shared<const int>(0);
};
