#pragma once
// Localised texts from a bundle's string tables. A table is the file "<table>.strings" in the folder
// "<language>.lproj" of the bundle's resources, in our own format: one "key = text" a line, where the text runs
// to the end of the line and "\n", "\t" and "\\" stand for a line feed, a tab and a backslash; blank lines and
// lines starting with "#" are skipped. A line without " = " is reported and skipped. Tables are read once
// per bundle, language and name.

#include "Foundation/Bundle.h"

#include <functional>
#include <string>
#include <vector>

// The key's text in the bundle's table for the user's language, else in its English table; `value`, or the key
// when `value` is empty, when neither table has the key.
std::string NSLocalizedString(const std::string& key, const std::string& tableName, const Bundle& bundle,
                              const std::string& value = "", const std::string& comment = "");

// The user's language: the language part of the first of LC_ALL, LC_MESSAGES and LANG that is set and not
// empty ("de" for "de_CH.UTF-8"); "en" for "C", "POSIX" or none.
std::string preferredLocalization();

// Where problems of a table go; the default writes a line to stderr.
using LocalizationReporter = std::function<void(const std::string& message)>;
void setLocalizationReporter(LocalizationReporter reporter);
