/*
 * Builds predicates that each pair a descriptive string with a block; evaluating one just calls
 * its block. The only format understood is SELF MATCHES %@, whose argument is compiled once as an
 * ICU regular expression and then owned by the block. Bad input throws FormatError while the
 * predicate is built, whereas text that cannot be matched during evaluation gives false.
 */
#include "Foundation/NSPredicate.h"

#include <unicode/uregex.h>
#include <unicode/ustring.h>

#include <cctype>
#include <sstream>

namespace {

std::optional<std::u16string> utf16(const std::string& text) {
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = 0;
    // Without a buffer this call only measures, so an overflow status is the expected result. It
    // must be cleared before the second call, because ICU functions do nothing when handed a
    // failure status.
    u_strFromUTF8(nullptr, 0, &length, text.data(), int32_t(text.size()), &status);
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) return std::nullopt;
    std::u16string result(std::size_t(length), u'\0');
    status = U_ZERO_ERROR;
    u_strFromUTF8(reinterpret_cast<UChar*>(result.data()), length, nullptr, text.data(), int32_t(text.size()), &status);
    if (U_FAILURE(status)) return std::nullopt;
    return result;
}

std::vector<std::string> words(const std::string& format) {
    std::istringstream stream(format);
    std::vector<std::string> result;
    for (std::string word; stream >> word;) {
        // toupper is undefined for negative values, which bytes beyond ASCII can be as plain char,
        // hence the cast.
        for (char& c : word) c = char(std::toupper(static_cast<unsigned char>(c)));
        result.push_back(word);
    }
    return result;
}

}  // namespace

// A compiled expression; each evaluation matches on its own clone, so predicates can be shared
// between threads.
struct NSPredicate::Pattern {
    URegularExpression* expression = nullptr;
    ~Pattern() { uregex_close(expression); }

    bool matches(const std::string& text) const {
        auto subject = utf16(text);
        if (!subject) return false;
        UErrorCode status = U_ZERO_ERROR;
        URegularExpression* clone = uregex_clone(expression, &status);
        if (U_FAILURE(status)) return false;
        // ICU keeps a pointer to this text rather than a copy, so subject must live until the
        // clone is closed.
        uregex_setText(clone, reinterpret_cast<const UChar*>(subject->data()), int32_t(subject->size()), &status);
        // The whole text has to match, not a part of it: "a+" accepts "aaa" but not "aab".
        bool result = U_SUCCESS(status) && uregex_matches(clone, 0, &status) && U_SUCCESS(status);
        uregex_close(clone);
        return result;
    }
};

NSPredicate::NSPredicate(std::string format, Block block) : format_(std::move(format)), block_(std::move(block)) {}

NSPredicate::~NSPredicate() = default;

std::shared_ptr<NSPredicate> NSPredicate::predicateWithFormat(const std::string& format,
                                                              const std::vector<Any>& arguments) {
    // Comparing uppercased words makes the keywords case-insensitive and the spacing free, so
    // "self  matches %@" passes too.
    if (words(format) != std::vector<std::string>{"SELF", "MATCHES", "%@"})
        throw FormatError("Unable to parse the format string \"" + format + "\"");
    // Only the first argument is read. A missing one and one without a string value end in the
    // same error.
    const std::string* pattern = arguments.empty() ? nullptr : arguments.front().stringValue();
    if (!pattern) throw FormatError("MATCHES needs a text pattern as its argument");
    auto units = utf16(*pattern);
    if (!units) throw FormatError("The pattern is not valid UTF-8");
    // Shared ownership lets copies of the block use one compiled expression, closed with the last
    // of them.
    auto compiled = std::make_shared<Pattern>();
    UParseError parseError{};
    UErrorCode status = U_ZERO_ERROR;
    compiled->expression =
        uregex_open(reinterpret_cast<const UChar*>(units->data()), int32_t(units->size()), 0, &parseError, &status);
    if (U_FAILURE(status)) throw FormatError("Invalid regular expression \"" + *pattern + "\"");
    std::string text = "SELF MATCHES \"" + *pattern + "\"";
    return std::shared_ptr<NSPredicate>(new NSPredicate(text, [compiled](const std::optional<Any>& object, const Bindings&) {
        // A missing object, or one without a string value, is no match rather than an error.
        const std::string* subject = object ? object->stringValue() : nullptr;
        return subject && compiled->matches(*subject);
    }));
}

std::shared_ptr<NSPredicate> NSPredicate::predicateWithBlock(Block block) {
    return std::shared_ptr<NSPredicate>(new NSPredicate("BLOCKPREDICATE", std::move(block)));
}

bool NSPredicate::evaluateWithObject(const std::optional<Any>& object, const Bindings& bindings) const {
    return block_(object, bindings);
}
