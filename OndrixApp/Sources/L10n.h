#pragma once
// The application's texts, one member per key of the string table "Localizable", read from L10n::bundle().
// A text constant is resolved on first use and then kept; a member with an argument is resolved at each call.
// A key the table lacks gives the key itself. Every text is a format string: its problems are logged and the
// placeholder stays as written.
#include "Foundation/Bundle.h"
#include "Foundation/StringFormat.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ondrix::L10n {

// The main bundle until replaced.
std::shared_ptr<Bundle> bundle();
void setBundle(std::shared_ptr<Bundle> bundle);

// The key's text in the table, formatted with the arguments in the current locale; resolved at each call.
std::string tr(const std::string& key, const std::vector<FormatArgument>& arguments = {});

// Every key the members below read, in table order.
const std::vector<std::string>& keys();

namespace Common::Action {
const std::string& cancel();
const std::string& save();
const std::string& submit();
}  // namespace Common::Action

namespace Feedback {
const std::string& h1();
}  // namespace Feedback

namespace Menu::File {
const std::string& reload();
}  // namespace Menu::File

namespace Menu::Help {
const std::string& acknowledgments();
const std::string& privacy();
const std::string& support();
}  // namespace Menu::Help

namespace Menu::View {
const std::string& toggleHighlight();
const std::string& toggleSideBar();
}  // namespace Menu::View

namespace Preference::Appearance {
const std::string& fontSize();
}  // namespace Preference::Appearance

namespace Preference::Misc::Author {
const std::string& title();
}  // namespace Preference::Misc::Author

namespace Preference::Misc::Company {
const std::string& title();
}  // namespace Preference::Misc::Company

namespace Preference::Privacy::Crashes {
const std::string& title();
}  // namespace Preference::Privacy::Crashes

namespace Preference::Privacy::Tracking {
const std::string& title();
}  // namespace Preference::Privacy::Tracking

namespace Preference::Privacy::Uid {
const std::string& description();
}  // namespace Preference::Privacy::Uid

namespace Preference::Themes::Appearance {
const std::string& dark();
const std::string& default_();
const std::string& light();
const std::string& title();
}  // namespace Preference::Themes::Appearance

namespace Preference::Themes::DarkTheme {
const std::string& title();
}  // namespace Preference::Themes::DarkTheme

namespace Preference::Themes::LightTheme {
const std::string& title();
}  // namespace Preference::Themes::LightTheme

namespace Preferences::Page::Appearance {
const std::string& title();
}  // namespace Preferences::Page::Appearance

namespace Preferences::Page::Defaults {
const std::string& title();
}  // namespace Preferences::Page::Defaults

namespace Preferences::Page::Privacy {
const std::string& title();
}  // namespace Preferences::Page::Privacy

namespace Preferences::Window {
std::string title(const std::string& page);
}  // namespace Preferences::Window

namespace Report::Privacy {
const std::string& note();
}  // namespace Report::Privacy

namespace Report::Window {
const std::string& title();
}  // namespace Report::Window

namespace StatusBar {
std::string errors(std::int64_t count);
}  // namespace StatusBar

namespace Welcome::Dnd {
const std::string& hint();
}  // namespace Welcome::Dnd

namespace Welcome::Group::Resources {
const std::string& title();
}  // namespace Welcome::Group::Resources

namespace Welcome::Link {
const std::string& feedback();
const std::string& learnAboutApp();
const std::string& releaseNotes();
}  // namespace Welcome::Link

namespace Welcome::Window {
const std::string& title();
}  // namespace Welcome::Window

}  // namespace ondrix::L10n
