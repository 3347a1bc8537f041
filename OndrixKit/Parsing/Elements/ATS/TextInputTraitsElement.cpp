/*
 * Translates the words of text input settings into Swift case names and binds each attribute to
 * its property class. The data runs in three layers: word rows, a Table wrapping each set of rows,
 * and traitRows, which points at those tables. The lookup in propertyForAttribute reads only the
 * last layer, so a new setting needs an entry in traitRows and, if it is an enumeration, a table
 * declared above it.
 */
#include "OndrixKit/Parsing/Elements/ATS/TextInputTraitsElement.h"

#include "OndrixKit/Parsing/Properties/Base/PropertyTables.h"
#include "OndrixKit/Parsing/Properties/Primitive/BoolProperty.h"

#include <string_view>

namespace ondrix {

namespace {

using Row = EnumerationProperty::Row;
using Table = EnumerationProperty::Table;

// Given to each table together with its line, so that a table carries its own place in the source.
constexpr std::string_view traitsFile = "OndrixKit/Parsing/Elements/ATS/TextInputTraitsElement";

constexpr Row autocapitalizations[] = {
    {"sentences", "sentences", true}, {"allCharacters", "allCharacters"}, {"words", "words"}};
constexpr Row noOrYes[] = {{"no", "no"}, {"yes", "yes"}};
// The left word is the one read and the right one the Swift case, and they need not agree: "alert"
// becomes "dark".
constexpr Row keyboardAppearances[] = {{"alert", "dark"}, {"light", "light"}};
constexpr Row returnKeyTypes[] = {
    {"go", "go"},         {"google", "google"}, {"join", "join"}, {"next", "next"},
    {"route", "route"},   {"search", "search"}, {"send", "send"}, {"yahoo", "yahoo"},
    {"done", "done"},     {"emergencyCall", "emergencyCall"},     {"continue", "continue"},
};
constexpr Row keyboardTypes[] = {
    {"alphabet", "asciiCapable"},
    {"ASCIICapableNumberPad", "asciiCapableNumberPad"},
    {"decimalPad", "decimalPad"},
    {"emailAddress", "emailAddress"},
    {"namePhonePad", "namePhonePad"},
    {"numberPad", "numberPad"},
    {"numbersAndPunctuation", "numbersAndPunctuation"},
    {"phonePad", "phonePad"},
    {"twitter", "twitter"},
    {"URL", "URL"},
    {"webSearch", "webSearch"},
};
// Many words here differ from their case names, so neither column can be derived from the other:
// "address-level2" gives "addressCity", while "tel" gives "telephoneNumber".
constexpr Row textContentTypes[] = {
    {"name", "name"},
    {"honorifix-prefix", "namePrefix"},
    {"given-name", "givenName"},
    {"additional-name", "middleName"},
    {"family-name", "familyName"},
    {"honorifix-suffix", "nameSuffix"},
    {"nickname", "nickname"},
    {"organization-title", "jobTitle"},
    {"organization", "organizationName"},
    {"location", "location"},
    {"street-address", "fullStreetAddress"},
    {"address-line1", "streetAddressLine1"},
    {"address-line2", "streetAddressLine2"},
    {"address-level2", "addressCity"},
    {"address-level1", "addressState"},
    {"address-level1+2", "addressCityAndState"},
    {"address-level3", "sublocality"},
    {"country-name", "countryName"},
    {"postal-code", "postalCode"},
    {"tel", "telephoneNumber"},
    {"email", "emailAddress"},
    {"url", "URL"},
    {"cc-number", "creditCardNumber"},
    {"username", "username"},
    {"password", "password"},
};

// __LINE__ is expanded separately in each declaration, so the tables have distinct positions only
// while each stays on its own line.
constexpr Table autocapitalizationTable{autocapitalizations, traitsFile, __LINE__};
// Shared by five settings, from autocorrection to spell checking; their separate property classes
// keep them distinguishable.
constexpr Table noOrYesTable{noOrYes, traitsFile, __LINE__};
constexpr Table keyboardAppearanceTable{keyboardAppearances, traitsFile, __LINE__};
constexpr Table returnKeyTypeTable{returnKeyTypes, traitsFile, __LINE__};
constexpr Table keyboardTypeTable{keyboardTypes, traitsFile, __LINE__};
constexpr Table textContentTypeTable{textContentTypes, traitsFile, __LINE__};

// Edit for attributes that are read but must not become an assignment; the "key" row uses it.
constexpr TraitEdits notWritten{.clearsEncodable = true};

using Traits = TextInputTraitsElement;

// After the attribute and its maker come an optional other name, trait edits and the word table.
// For example, "secureTextEntry" is renamed to "isSecureTextEntry", whereas {} in that column
// gives no other name. The rows hold addresses of the tables, which works in a constexpr array
// because those tables are namespace-scope constants with static storage.
constexpr AttributeRow traitRows[] = {
    {"enablesReturnKeyAutomatically", attributeOf<BoolProperty>, {}, {}, nullptr, 0.0},
    {"secureTextEntry", attributeOf<BoolProperty>, "isSecureTextEntry"},
    {"autocapitalizationType", attributeOf<Traits::AutocapitalizationTypeProperty>, {}, {}, &autocapitalizationTable},
    {"autocorrectionType", attributeOf<Traits::AutocorrectionTypeProperty>, {}, {}, &noOrYesTable},
    {"smartQuotesType", attributeOf<Traits::SmartQuotesTypeProperty>, {}, {}, &noOrYesTable},
    {"smartDashesType", attributeOf<Traits::SmartDashesTypeProperty>, {}, {}, &noOrYesTable},
    {"smartInsertDeleteType", attributeOf<Traits::SmartInsertDeleteTypeProperty>, {}, {}, &noOrYesTable},
    {"spellCheckingType", attributeOf<Traits::SpellCheckingTypeProperty>, {}, {}, &noOrYesTable},
    {"keyboardAppearance", attributeOf<Traits::KeyboardAppearanceProperty>, {}, {}, &keyboardAppearanceTable},
    {"returnKeyType", attributeOf<Traits::ReturnKeyTypeProperty>, {}, {}, &returnKeyTypeTable},
    {"keyboardType", attributeOf<Traits::KeyboardTypeProperty>, {}, {}, &keyboardTypeTable},
    {"textContentType", attributeOf<Traits::TextContentTypeProperty>, {}, {}, &textContentTypeTable},
    {"key", attributeOf<AttributeProperty>, {}, notWritten},
};

}  // namespace

std::shared_ptr<Property> TextInputTraitsElement::propertyForAttribute(const AttributeType& attribute,
                                                                      const std::string& value)
{
    return propertyFromTable(traitRows, *this, attribute, value);
}

}  // namespace ondrix
