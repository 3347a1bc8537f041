#pragma once
// The base of the two preview models: the colour theme in use, replaced on the main queue whenever the
// application publishes one, and a callback for a change of theme kind or font size. Main thread only.

#include "vynFoundationObservables/DisposeBag.h"
#include "vynTextTheming/ColorTheme.h"

#include <functional>
#include <memory>

namespace ondrix {

class PreviewModel : public std::enable_shared_from_this<PreviewModel> {
public:
    virtual ~PreviewModel();
    PreviewModel(const PreviewModel&) = delete;
    PreviewModel& operator=(const PreviewModel&) = delete;

    // A model of the subclass, subscribed to the application's theme.
    template <class Model>
    static std::shared_ptr<Model> make()
    {
        auto model = std::shared_ptr<Model>(new Model());
        model->subscribeToTheme();
        return model;
    }

    qo::DisposeBag& bag() { return bag_; }
    const std::shared_ptr<qo::ColorTheme>& colorTheme() const { return colorTheme_; }
    void setColorTheme(std::shared_ptr<qo::ColorTheme> theme) { colorTheme_ = std::move(theme); }
    // Called after a theme of another kind or font size has replaced the current one.
    const std::function<void()>& onThemeDidChanged() const { return onThemeDidChanged_; }
    void setOnThemeDidChanged(std::function<void()> handler) { onThemeDidChanged_ = std::move(handler); }

protected:
    // The application's current theme.
    PreviewModel();

private:
    void subscribeToTheme();
    void themeDidPublish();

    qo::DisposeBag bag_;
    std::shared_ptr<qo::ColorTheme> colorTheme_;
    std::function<void()> onThemeDidChanged_;
};

}  // namespace ondrix
