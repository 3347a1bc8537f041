/*
 * Follows the application's theme: each publication replaces the stored theme, and the handler
 * runs only if the two differ.
 */
#include "OndrixAppUI/Preview/PreviewModel.h"

#include "OndrixApp/App.h"
#include "OndrixApp/AppLog.h"
#include "OndrixApp/Settings/Persisted/AppAppearance.h"

#include "Dispatch/DispatchQueue.h"

namespace ondrix {

PreviewModel::PreviewModel() : colorTheme_(App::shared().appearance().theme()) { appLog()->traceInit(); }

PreviewModel::~PreviewModel() { appLog()->traceDeinit(); }

// Separate from the constructor because `shared_from_this` works only once a shared pointer owns
// the model.
void PreviewModel::subscribeToTheme()
{
    auto& theme = App::shared().appearance().themeObservable().observable();
    bag_.insert(theme.observe(shared_from_this(), true, DispatchQueue::main(),
                              [](PreviewModel& model) { model.themeDidPublish(); }));
}

void PreviewModel::themeDidPublish()
{
    auto old = std::move(colorTheme_);
    colorTheme_ = App::shared().appearance().theme();
    // Compares values, not pointers; a missing theme on either side counts as a change.
    bool changed = !old || !colorTheme_ || *old != *colorTheme_;
    if (changed && onThemeDidChanged_)
        onThemeDidChanged_();
}

}  // namespace ondrix
