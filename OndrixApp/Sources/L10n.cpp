/*
 * Looks up the application's texts by key. Members without arguments go through constant(), which
 * calls tr() on first use and stores the result; members with an argument call tr() directly each
 * time. tr() reads the format from the current bundle, fills it in for the current locale and logs
 * what went wrong. Because stored texts are not looked up again, setBundle() has to come before
 * the first use of a constant for that constant to follow it. The bundle and the stored texts have
 * separate locks.
 */
#include "OndrixApp/L10n.h"

#include "OndrixApp/AppLog.h"

#include "Foundation/NSLocalizedString.h"

#include <map>
#include <mutex>

namespace ondrix::L10n {

namespace {

// Guards currentBundle alone; the stored texts have their own mutex inside constant().
std::mutex bundleMutex;
// Null means not chosen yet: the next bundle() call fills it with the main bundle.
std::shared_ptr<Bundle> currentBundle;

// The key's text, resolved on its first use and then kept; the map keeps its entries in place.
const std::string& constant(const std::string& key)
{
    // Function-local statics are built on the first call, so a constant can be asked for even
    // while other globals are being initialized.
    static std::mutex mutex;
    static std::map<std::string, std::string> resolved;
    {
        // The inner block ends the lock before tr() runs, so bundle lookup, formatting and logging
        // do not hold up threads reading other texts.
        std::lock_guard lock(mutex);
        if (auto found = resolved.find(key); found != resolved.end())
            return found->second;
    }
    // Two threads may both get here for the same new key; each resolves it, and the insertion
    // below settles which text stays.
    std::string text = tr(key);
    std::lock_guard lock(mutex);
    // emplace() leaves an existing entry alone, so the thread that comes second drops its own text
    // and returns the first one's. Entries are never erased or changed, which keeps the returned
    // references valid for callers that hold on to them.
    return resolved.emplace(key, std::move(text)).first->second;
}

}  // namespace

std::shared_ptr<Bundle> bundle()
{
    // Returns a shared_ptr copied under the lock, so a caller keeps its bundle alive even if
    // setBundle() replaces it meanwhile.
    std::lock_guard lock(bundleMutex);
    if (!currentBundle)
        currentBundle = Bundle::mainBundle();
    return currentBundle;
}

void setBundle(std::shared_ptr<Bundle> bundle)
{
    // Passing null restores the default, since bundle() then picks the main bundle again. Texts
    // already stored by constant() stay as they are.
    std::lock_guard lock(bundleMutex);
    currentBundle = std::move(bundle);
}

std::string tr(const std::string& key, const std::vector<FormatArgument>& arguments)
{
    // Problems of the table go to the application's log.
    static std::once_flag reporting;
    // Installed before the lookup below, so that problems of the very first key reach the log too.
    // Concurrent first callers wait here until it is in place.
    std::call_once(reporting, [] { setLocalizationReporter([](const std::string& message) { appLog()->error(message); }); });
    // The temporary shared_ptr lives to the end of this statement, which holds the bundle through
    // the lookup.
    auto format = NSLocalizedString(key, "Localizable", *bundle());
    // The locale is read at each call, so a stored constant keeps the formatting of the locale at
    // its first use.
    auto formatted = formatString(format, Locale::current(), arguments);
    // Problems do not stop the call: each one is logged under its key, as in Text
    // "statusBar.errors": followed by the problem, and the text is still returned.
    for (const auto& problem : formatted.problems)
        appLog()->error("Text \"" + key + "\": " + problem);
    return formatted.text;
}

const std::vector<std::string>& keys()
{
    // Kept by hand beside the members below: a key added, renamed or removed there needs the same
    // change here, as nothing ties the two together at compile time.
    static const std::vector<std::string> all = {
        "common.action.cancel",
        "common.action.save",
        "common.action.submit",
        "feedback.h1",
        "menu.file.reload",
        "menu.help.acknowledgments",
        "menu.help.privacy",
        "menu.help.support",
        "menu.view.toggleHighlight",
        "menu.view.toggleSideBar",
        "preference.appearance.fontSize",
        "preference.misc.author.title",
        "preference.misc.company.title",
        "preference.privacy.crashes.title",
        "preference.privacy.tracking.title",
        "preference.privacy.uid.description",
        "preference.themes.appearance.dark",
        "preference.themes.appearance.default",
        "preference.themes.appearance.light",
        "preference.themes.appearance.title",
        "preference.themes.darkTheme.title",
        "preference.themes.lightTheme.title",
        "preferences.page.appearance.title",
        "preferences.page.defaults.title",
        "preferences.page.privacy.title",
        "preferences.window.title",
        "report.privacy.note",
        "report.window.title",
        "statusBar.errors",
        "welcome.dnd.hint",
        "welcome.group.resources.title",
        "welcome.link.feedback",
        "welcome.link.learnAboutApp",
        "welcome.link.releaseNotes",
        "welcome.window.title",
    };
    return all;
}

namespace Common::Action {
// The literal becomes a temporary string, but the returned reference points to the map's stored
// text and so outlives it.
const std::string& cancel() { return constant("common.action.cancel"); }
const std::string& save() { return constant("common.action.save"); }
const std::string& submit() { return constant("common.action.submit"); }
}  // namespace Common::Action

namespace Feedback {
const std::string& h1() { return constant("feedback.h1"); }
}  // namespace Feedback

namespace Menu::File {
const std::string& reload() { return constant("menu.file.reload"); }
}  // namespace Menu::File

namespace Menu::Help {
const std::string& acknowledgments() { return constant("menu.help.acknowledgments"); }
const std::string& privacy() { return constant("menu.help.privacy"); }
const std::string& support() { return constant("menu.help.support"); }
}  // namespace Menu::Help

namespace Menu::View {
const std::string& toggleHighlight() { return constant("menu.view.toggleHighlight"); }
const std::string& toggleSideBar() { return constant("menu.view.toggleSideBar"); }
}  // namespace Menu::View

namespace Preference::Appearance {
const std::string& fontSize() { return constant("preference.appearance.fontSize"); }
}  // namespace Preference::Appearance

namespace Preference::Misc::Author {
const std::string& title() { return constant("preference.misc.author.title"); }
}  // namespace Preference::Misc::Author

namespace Preference::Misc::Company {
const std::string& title() { return constant("preference.misc.company.title"); }
}  // namespace Preference::Misc::Company

namespace Preference::Privacy::Crashes {
const std::string& title() { return constant("preference.privacy.crashes.title"); }
}  // namespace Preference::Privacy::Crashes

namespace Preference::Privacy::Tracking {
const std::string& title() { return constant("preference.privacy.tracking.title"); }
}  // namespace Preference::Privacy::Tracking

namespace Preference::Privacy::Uid {
const std::string& description() { return constant("preference.privacy.uid.description"); }
}  // namespace Preference::Privacy::Uid

namespace Preference::Themes::Appearance {
const std::string& dark() { return constant("preference.themes.appearance.dark"); }
// The underscore is there because default is a C++ keyword; the key itself has none.
const std::string& default_() { return constant("preference.themes.appearance.default"); }
const std::string& light() { return constant("preference.themes.appearance.light"); }
const std::string& title() { return constant("preference.themes.appearance.title"); }
}  // namespace Preference::Themes::Appearance

namespace Preference::Themes::DarkTheme {
const std::string& title() { return constant("preference.themes.darkTheme.title"); }
}  // namespace Preference::Themes::DarkTheme

namespace Preference::Themes::LightTheme {
const std::string& title() { return constant("preference.themes.lightTheme.title"); }
}  // namespace Preference::Themes::LightTheme

namespace Preferences::Page::Appearance {
// The "preferences." keys used from here on are a separate family from the "preference." keys
// above; one letter tells them apart.
const std::string& title() { return constant("preferences.page.appearance.title"); }
}  // namespace Preferences::Page::Appearance

namespace Preferences::Page::Defaults {
const std::string& title() { return constant("preferences.page.defaults.title"); }
}  // namespace Preferences::Page::Defaults

namespace Preferences::Page::Privacy {
const std::string& title() { return constant("preferences.page.privacy.title"); }
}  // namespace Preferences::Page::Privacy

namespace Preferences::Window {
// Returned by value and not stored: constant() remembers by key alone, so a second page would get
// the first page's title.
std::string title(const std::string& page) { return tr("preferences.window.title", {page}); }
}  // namespace Preferences::Window

namespace Report::Privacy {
const std::string& note() { return constant("report.privacy.note"); }
}  // namespace Report::Privacy

namespace Report::Window {
const std::string& title() { return constant("report.window.title"); }
}  // namespace Report::Window

namespace StatusBar {
// Formatted anew for each count; if stored, a call with 3 after one with 1 would still show 1.
std::string errors(std::int64_t count) { return tr("statusBar.errors", {count}); }
}  // namespace StatusBar

namespace Welcome::Dnd {
const std::string& hint() { return constant("welcome.dnd.hint"); }
}  // namespace Welcome::Dnd

namespace Welcome::Group::Resources {
const std::string& title() { return constant("welcome.group.resources.title"); }
}  // namespace Welcome::Group::Resources

namespace Welcome::Link {
// Separate from "feedback.h1", so the two texts can differ.
const std::string& feedback() { return constant("welcome.link.feedback"); }
const std::string& learnAboutApp() { return constant("welcome.link.learnAboutApp"); }
const std::string& releaseNotes() { return constant("welcome.link.releaseNotes"); }
}  // namespace Welcome::Link

namespace Welcome::Window {
const std::string& title() { return constant("welcome.window.title"); }
}  // namespace Welcome::Window

}  // namespace ondrix::L10n
