#include "OndrixApp/L10n.h"

#include "OndrixApp/AppLog.h"

#include "Foundation/NSLocalizedString.h"

#include <mutex>

namespace ondrix::L10n {

namespace {

std::mutex bundleMutex;
std::shared_ptr<Bundle> currentBundle;

}  // namespace

std::shared_ptr<Bundle> bundle()
{
    std::lock_guard lock(bundleMutex);
    if (!currentBundle)
        currentBundle = Bundle::mainBundle();
    return currentBundle;
}

void setBundle(std::shared_ptr<Bundle> bundle)
{
    std::lock_guard lock(bundleMutex);
    currentBundle = std::move(bundle);
}

std::string tr(const std::string& key, const std::vector<FormatArgument>& arguments)
{
    // Problems of the table go to the application's log.
    static std::once_flag reporting;
    std::call_once(reporting, [] { setLocalizationReporter([](const std::string& message) { appLog()->error(message); }); });
    auto format = NSLocalizedString(key, "Localizable", *bundle());
    auto formatted = formatString(format, Locale::current(), arguments);
    for (const auto& problem : formatted.problems)
        appLog()->error("Text \"" + key + "\": " + problem);
    return formatted.text;
}

const std::vector<std::string>& keys()
{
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
const std::string& cancel()
{
    static const std::string text = tr("common.action.cancel");
    return text;
}
const std::string& save()
{
    static const std::string text = tr("common.action.save");
    return text;
}
const std::string& submit()
{
    static const std::string text = tr("common.action.submit");
    return text;
}
}  // namespace Common::Action

namespace Feedback {
const std::string& h1()
{
    static const std::string text = tr("feedback.h1");
    return text;
}
}  // namespace Feedback

namespace Menu::File {
const std::string& reload()
{
    static const std::string text = tr("menu.file.reload");
    return text;
}
}  // namespace Menu::File

namespace Menu::Help {
const std::string& acknowledgments()
{
    static const std::string text = tr("menu.help.acknowledgments");
    return text;
}
const std::string& privacy()
{
    static const std::string text = tr("menu.help.privacy");
    return text;
}
const std::string& support()
{
    static const std::string text = tr("menu.help.support");
    return text;
}
}  // namespace Menu::Help

namespace Menu::View {
const std::string& toggleHighlight()
{
    static const std::string text = tr("menu.view.toggleHighlight");
    return text;
}
const std::string& toggleSideBar()
{
    static const std::string text = tr("menu.view.toggleSideBar");
    return text;
}
}  // namespace Menu::View

namespace Preference::Appearance {
const std::string& fontSize()
{
    static const std::string text = tr("preference.appearance.fontSize");
    return text;
}
}  // namespace Preference::Appearance

namespace Preference::Misc::Author {
const std::string& title()
{
    static const std::string text = tr("preference.misc.author.title");
    return text;
}
}  // namespace Preference::Misc::Author

namespace Preference::Misc::Company {
const std::string& title()
{
    static const std::string text = tr("preference.misc.company.title");
    return text;
}
}  // namespace Preference::Misc::Company

namespace Preference::Privacy::Crashes {
const std::string& title()
{
    static const std::string text = tr("preference.privacy.crashes.title");
    return text;
}
}  // namespace Preference::Privacy::Crashes

namespace Preference::Privacy::Tracking {
const std::string& title()
{
    static const std::string text = tr("preference.privacy.tracking.title");
    return text;
}
}  // namespace Preference::Privacy::Tracking

namespace Preference::Privacy::Uid {
const std::string& description()
{
    static const std::string text = tr("preference.privacy.uid.description");
    return text;
}
}  // namespace Preference::Privacy::Uid

namespace Preference::Themes::Appearance {
const std::string& dark()
{
    static const std::string text = tr("preference.themes.appearance.dark");
    return text;
}
const std::string& default_()
{
    static const std::string text = tr("preference.themes.appearance.default");
    return text;
}
const std::string& light()
{
    static const std::string text = tr("preference.themes.appearance.light");
    return text;
}
const std::string& title()
{
    static const std::string text = tr("preference.themes.appearance.title");
    return text;
}
}  // namespace Preference::Themes::Appearance

namespace Preference::Themes::DarkTheme {
const std::string& title()
{
    static const std::string text = tr("preference.themes.darkTheme.title");
    return text;
}
}  // namespace Preference::Themes::DarkTheme

namespace Preference::Themes::LightTheme {
const std::string& title()
{
    static const std::string text = tr("preference.themes.lightTheme.title");
    return text;
}
}  // namespace Preference::Themes::LightTheme

namespace Preferences::Page::Appearance {
const std::string& title()
{
    static const std::string text = tr("preferences.page.appearance.title");
    return text;
}
}  // namespace Preferences::Page::Appearance

namespace Preferences::Page::Defaults {
const std::string& title()
{
    static const std::string text = tr("preferences.page.defaults.title");
    return text;
}
}  // namespace Preferences::Page::Defaults

namespace Preferences::Page::Privacy {
const std::string& title()
{
    static const std::string text = tr("preferences.page.privacy.title");
    return text;
}
}  // namespace Preferences::Page::Privacy

namespace Preferences::Window {
std::string title(const std::string& page) { return tr("preferences.window.title", {page}); }
}  // namespace Preferences::Window

namespace Report::Privacy {
const std::string& note()
{
    static const std::string text = tr("report.privacy.note");
    return text;
}
}  // namespace Report::Privacy

namespace Report::Window {
const std::string& title()
{
    static const std::string text = tr("report.window.title");
    return text;
}
}  // namespace Report::Window

namespace StatusBar {
std::string errors(std::int64_t count) { return tr("statusBar.errors", {count}); }
}  // namespace StatusBar

namespace Welcome::Dnd {
const std::string& hint()
{
    static const std::string text = tr("welcome.dnd.hint");
    return text;
}
}  // namespace Welcome::Dnd

namespace Welcome::Group::Resources {
const std::string& title()
{
    static const std::string text = tr("welcome.group.resources.title");
    return text;
}
}  // namespace Welcome::Group::Resources

namespace Welcome::Link {
const std::string& feedback()
{
    static const std::string text = tr("welcome.link.feedback");
    return text;
}
const std::string& learnAboutApp()
{
    static const std::string text = tr("welcome.link.learnAboutApp");
    return text;
}
const std::string& releaseNotes()
{
    static const std::string text = tr("welcome.link.releaseNotes");
    return text;
}
}  // namespace Welcome::Link

namespace Welcome::Window {
const std::string& title()
{
    static const std::string text = tr("welcome.window.title");
    return text;
}
}  // namespace Welcome::Window

}  // namespace ondrix::L10n
