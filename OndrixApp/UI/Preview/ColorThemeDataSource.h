#pragma once
// A colour theme as the data source of a source-code scroll view: its text font, the size of one digit in that
// font, and its text colours as dynamic colours that follow the appearance by themselves.

#include "vynTextTheming/ColorTheme.h"
#include "vynTextUI/QORSourceCodeScrollView.h"

#include <memory>

namespace ondrix {

class ColorThemeDataSource : public qo::QORSourceCodeScrollViewDataSource {
public:
    explicit ColorThemeDataSource(std::shared_ptr<qo::ColorTheme> theme) : theme_(std::move(theme)) {}

    const std::shared_ptr<qo::ColorTheme>& theme() const { return theme_; }

    // "8" measured in `font()` through the installed text measurer.
    CGSize symbolSize() const override;
    NSColor::Ptr textColor() const override;
    NSFont font() const override;
    NSColor::Ptr backgroundColor() const override;
    NSColor::Ptr insertionPointColor() const override;
    // The selected-text background alone.
    NSAttributedString::Attributes selectedTextAttributes() const override;

private:
    std::shared_ptr<qo::ColorTheme> theme_;
};

}  // namespace ondrix
