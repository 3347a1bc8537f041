#pragma once
// Keyed archives: typed values (Booleans, integers, reals, texts) stored by key, written as a JSON document
// of our own: {"$archiver": "OndrixKeyedArchive", "$version": 1, "$top": {key: {type: value}}}. Objects
// encode themselves into an NSCoder and decode themselves from one; the keyed archiver writes, the keyed
// unarchiver reads.

#include "Foundation/Data.h"
#include "Foundation/NSError.h"
#include "Foundation/NSObject.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

inline constexpr const char* NSKeyedArchiveRootObjectKey = "root";

// Coder codes of the Cocoa domain.
enum : long {
    NSCoderReadCorruptError = 4864,
    NSCoderValueNotFoundError = 4865,
};

// The abstract coder: an archiver answers the encode calls and an unarchiver the decode calls; the other
// half raises NSInvalidArgumentException.
class NSCoder : public NSObject {
public:
    // The values an archive holds.
    using Value = std::variant<bool, std::int64_t, double, std::string>;

    virtual bool requiresSecureCoding() const { return false; }

    virtual void encodeBool(bool value, const std::string& key);
    virtual void encodeInt64(std::int64_t value, const std::string& key);
    virtual void encodeDouble(double value, const std::string& key);
    // The text object of `encodeObject:forKey:`; it must be valid UTF-8.
    virtual void encodeString(std::string_view value, const std::string& key);

    virtual bool containsValueForKey(const std::string& key) const;
    // A key without a value answers false, 0 or none; a value of another type throws NSError
    // (NSCoderReadCorruptError). Integers read as reals.
    virtual bool decodeBoolForKey(const std::string& key) const;
    virtual std::int64_t decodeInt64ForKey(const std::string& key) const;
    virtual double decodeDoubleForKey(const std::string& key) const;
    // `decodeObjectOfClass:forKey:` for texts.
    virtual std::optional<std::string> decodeStringForKey(const std::string& key) const;

    // The error a decoder throws for values it cannot take.
    static NSError readCorruptError(std::string_view reason);

protected:
    using Values = std::map<std::string, Value, std::less<>>;
};

class NSKeyedArchiver : public NSCoder {
public:
    // `initRequiringSecureCoding:`.
    explicit NSKeyedArchiver(bool requiresSecureCoding) : mRequiresSecureCoding(requiresSecureCoding) {}

    bool requiresSecureCoding() const override { return mRequiresSecureCoding; }

    // A later value for a key replaces the earlier one. Encoding after finishEncoding raises
    // NSInvalidArgumentException.
    void encodeBool(bool value, const std::string& key) override;
    void encodeInt64(std::int64_t value, const std::string& key) override;
    void encodeDouble(double value, const std::string& key) override;
    void encodeString(std::string_view value, const std::string& key) override;

    void finishEncoding();
    // The archive; finishes encoding first when that has not been done.
    const Data& encodedData();

private:
    void encode(Value value, const std::string& key);

    bool mRequiresSecureCoding;
    bool mFinished = false;
    Values mValues;
    Data mData;
};

class NSKeyedUnarchiver : public NSCoder {
public:
    // `initForReadingFromData:error:`, which requires secure coding. Throws NSError (Cocoa domain,
    // NSCoderReadCorruptError) for data that is not a keyed archive.
    explicit NSKeyedUnarchiver(const Data& data);

    bool requiresSecureCoding() const override { return true; }

    bool containsValueForKey(const std::string& key) const override;
    bool decodeBoolForKey(const std::string& key) const override;
    std::int64_t decodeInt64ForKey(const std::string& key) const override;
    double decodeDoubleForKey(const std::string& key) const override;
    std::optional<std::string> decodeStringForKey(const std::string& key) const override;

private:
    const Value* find(const std::string& key) const;

    Values mValues;
};
