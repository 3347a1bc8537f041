/*
 * Holds four settings for callers to set and read back, while the one override, drawRect, paints
 * the same whatever they are. The setters and getters share nothing but their own fields, so they
 * can be called in any order.
 */
#pragma once
// A visual effect view: its material, blending mode and state are kept as values; it paints the window
// background colour of its appearance, without blur.

#include "AppKitQt/NSView.h"

class NSVisualEffectView : public NSView {
public:
    // The numbers are AppKit's own raw values for NSVisualEffectMaterial, gaps included (nothing
    // at 14 or 16), so a new entry needs its explicit value.
    enum class Material : long {
        appearanceBased = 0,
        light = 1,
        dark = 2,
        titlebar = 3,
        selection = 4,
        menu = 5,
        popover = 6,
        sidebar = 7,
        mediumLight = 8,
        ultraDark = 9,
        headerView = 10,
        sheet = 11,
        windowBackground = 12,
        hudWindow = 13,
        fullScreenUI = 15,
        toolTip = 17,
        contentBackground = 18,
        underWindowBackground = 21,
        underPageBackground = 22,
    };
    enum class BlendingMode : long { behindWindow = 0, withinWindow = 1 };
    enum class State : long { followsWindowActiveState = 0, active = 1, inactive = 2 };

    using NSView::NSView;

    Material material() const { return material_; }
    // Asks for no redraw, as drawRect does not depend on the value; the other setters do the same.
    void setMaterial(Material material) { material_ = material; }
    BlendingMode blendingMode() const { return blendingMode_; }
    void setBlendingMode(BlendingMode mode) { blendingMode_ = mode; }
    State state() const { return state_; }
    void setState(State state) { state_ = state; }
    bool isEmphasized() const { return emphasized_; }
    void setEmphasized(bool emphasized) { emphasized_ = emphasized; }

    void drawRect(const CGRect& dirtyRect) override;

private:
    Material material_ = Material::appearanceBased;
    BlendingMode blendingMode_ = BlendingMode::behindWindow;
    State state_ = State::followsWindowActiveState;
    bool emphasized_ = false;
};
