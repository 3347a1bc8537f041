/*
 * Defines three token classes, each pairing a text range with an identifier from its own
 * enumeration. The range, copying and comparison come from IdentifiedToken, and a traits struct
 * per enumeration supplies the debug name and the conversions from and to raw values. The
 * enumerators carry no explicit values, so their position is their raw value and also their index
 * in the tables of the source file.
 */
#pragma once
// The Swift tokens of generated code: identifiers and literals, punctuation, and the header comment's fields.

#include "vynTextTokenization/Token.h"

#include <optional>
#include <string>
#include <string_view>

namespace qo {

struct SwiftTokenTraits;
struct SwiftSymbolTokenTraits;
struct SwiftCommentTokenTraits;

// Inserting or moving an enumerator shifts the raw values after it and needs the same change in
// the name table; keyword is 0 and propertyValue is 17.
enum class SwiftTokenID : int {
    keyword,
    keywordType,
    keywordFunc,
    keywordImport,
    className,
    superClassName,
    systemClassName,
    moduleName,
    methodName,
    argumentLabel,
    parameterName,
    variableName,
    propertyName,
    numericValue,
    stringValue,
    booleanValue,
    enumerationValue,
    propertyValue,
};

enum class SwiftSymbolTokenID : int {
    colon,
    equals,
    comma,
    dot,
    questionMark,
    quotationMark,
    leftCurlyBracket,
    rightCurlyBracket,
    leftParenthesis,
    rightParenthesis,
    leftSquareBracket,
    rightSquareBracket,
    verticalLine,
    plus,
    underscore,
    asterisk,
    leftArrow,  // "<"
    operatorAnd,
    exclamationMark,
};

enum class SwiftCommentTokenID : int {
    generic,
    author,
    date,
    copyrightYear,
    copyrightCompany,
    fileName,
    projectName,
};

struct SwiftTokenTraits {
    static std::optional<SwiftTokenID> fromRawValue(int rawValue);
    static std::string_view name(SwiftTokenID id);
    static std::string debugName(SwiftTokenID id) { return std::string(name(id)); }
};

struct SwiftSymbolTokenTraits {
    // Exactly one of the 19 one-character symbols, or none.
    static std::optional<SwiftSymbolTokenID> fromRawValue(std::string_view rawValue);
    static std::string_view rawValue(SwiftSymbolTokenID id);
    // Shows the symbol itself, so a colon token's debug "id" is ":" and not "colon".
    static std::string debugName(SwiftSymbolTokenID id) { return std::string(rawValue(id)); }
};

struct SwiftCommentTokenTraits {
    static std::optional<SwiftCommentTokenID> fromRawValue(int rawValue);
    static std::string_view name(SwiftCommentTokenID id);
    static std::string debugName(SwiftCommentTokenID id) { return std::string(name(id)); }
};

// Passing the class itself as the first template argument makes copy() build a SwiftToken, and the
// inherited constructor takes the range and identifier that copy() hands over.
class SwiftToken : public IdentifiedToken<SwiftToken, SwiftTokenID, SwiftTokenTraits> {
public:
    using ID = SwiftTokenID;
    using IdentifiedToken::IdentifiedToken;
};

class SwiftSymbolToken : public IdentifiedToken<SwiftSymbolToken, SwiftSymbolTokenID, SwiftSymbolTokenTraits> {
public:
    using ID = SwiftSymbolTokenID;
    using IdentifiedToken::IdentifiedToken;
};

class SwiftCommentToken : public IdentifiedToken<SwiftCommentToken, SwiftCommentTokenID, SwiftCommentTokenTraits> {
public:
    using ID = SwiftCommentTokenID;
    using IdentifiedToken::IdentifiedToken;
};

}  // namespace qo
