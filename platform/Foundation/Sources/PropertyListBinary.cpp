/*
 * Converts between a tree of Any values and the bytes of a binary property list. Writer flattens
 * the tree into a numbered object list, encodes the objects in that order while noting where each
 * starts, and finishes with the offset table and trailer. Reader goes the other way: it checks the
 * trailer, finds the top object through the offset table and parses recursively, following
 * references by object number. Both serve a single conversion, since their lists and maps fill up
 * as they go and are not cleared.
 */
#include "Foundation/PropertyListFormats_p.h"
#include "Foundation/PropertyListSerialization.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <map>
#include <unordered_map>
#include <unordered_set>

// Layout: "bplist00", the objects, a table of their offsets, and a 32-byte trailer (offset size,
// reference size, object count, top object, offset-table position). Each object starts with a
// marker byte whose high nibble is its kind and whose low nibble is a size or a count (15: a count
// follows as an integer object).

namespace propertylist {
namespace {

using ReadError = PropertyListSerialization::ReadError;
using WriteError = PropertyListSerialization::WriteError;

constexpr std::size_t headerSize = 8;
constexpr std::size_t trailerSize = 32;
// Bounds the recursion of Reader::object, so that deeply nested input ends in a ReadError instead
// of exhausting the stack.
constexpr int maximumDepth = 512;

// Puts the highest byte first: 0x1234 with size 2 appends 0x12, then 0x34.
void appendBigEndian(std::vector<std::uint8_t>& out, std::uint64_t value, int size) {
    for (int i = size - 1; i >= 0; --i) out.push_back(std::uint8_t(value >> (8 * i)));
}

// Rounds up to a width of 1, 2, 4 or 8 bytes: 255 needs 1, 256 needs 2 and 65536 needs 4.
int byteCountFor(std::uint64_t value) {
    if (value < (1ULL << 8)) return 1;
    if (value < (1ULL << 16)) return 2;
    if (value < (1ULL << 32)) return 4;
    return 8;
}

// Text as UTF-16 code units (the text is known to be valid UTF-8).
std::u16string utf16(const std::string& text) {
    std::u16string units;
    for (std::size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        int length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        // The shifted mask strips the length bits of the lead byte. For C3 A9 the length is 2 and
        // the mask 0x1F, leaving 3; the next byte adds 0x29, which gives U+00E9.
        std::uint32_t scalar = length == 1 ? c : c & (0x7F >> length);
        for (int k = 1; k < length; ++k) scalar = (scalar << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        i += std::size_t(length);
        if (scalar < 0x10000) {
            units.push_back(char16_t(scalar));
        } else {
            // Scalars beyond 16 bits become a surrogate pair: U+1F600 leaves 0xF600, which splits
            // into D83D and DE00.
            scalar -= 0x10000;
            units.push_back(char16_t(0xD800 + (scalar >> 10)));
            units.push_back(char16_t(0xDC00 + (scalar & 0x3FF)));
        }
    }
    return units;
}

// Works in two passes: add() numbers the objects and collects the references between them, then
// encode() turns them into bytes. The reference width depends on the final object count, so
// nothing can be encoded until the whole tree has been added.
class Writer {
public:
    Data write(const Any& top) {
        add(top);
        std::vector<std::uint8_t> out{'b', 'p', 'l', 'i', 's', 't', '0', '0'};
        // Must be set before the first encode(), which writes references in this width. With 255
        // objects one byte is enough; with 256 the count itself takes two.
        refSize_ = byteCountFor(objects_.size());
        std::vector<std::uint64_t> offsets;
        for (const Any& object : objects_) {
            // Offsets count from the start of the data, header included, so the first object lies
            // at 8.
            offsets.push_back(out.size());
            encode(out, object);
        }
        std::uint64_t tableOffset = out.size();
        // The objects all lie before the table, so a width that holds the table's position holds
        // their offsets too.
        int offsetSize = byteCountFor(tableOffset);
        for (std::uint64_t offset : offsets) appendBigEndian(out, offset, offsetSize);
        // The trailer comes to 32 bytes: six zeros, two size bytes and three 8-byte numbers.
        // Reader finds these fields by their distance from the end.
        out.insert(out.end(), 6, 0);
        out.push_back(std::uint8_t(offsetSize));
        out.push_back(std::uint8_t(refSize_));
        appendBigEndian(out, objects_.size(), 8);
        // The top object is number 0 because add() stores the root before anything below it.
        appendBigEndian(out, 0, 8);
        appendBigEndian(out, tableOffset, 8);
        return Data(std::move(out));
    }

private:
    // Flattens the tree into the object list, children after their container; equal scalars are
    // stored once.
    std::size_t add(const Any& value) {
        switch (value.kind()) {
            case Any::Kind::null:
            case Any::Kind::object:
                throw WriteError("Property lists cannot hold a value of type " + value.typeName());
            case Any::Kind::string:
                // utf16() trusts lead bytes and reads ahead without bounds checks, so invalid text
                // has to be refused here.
                if (!isValidUTF8(*value.stringValue())) throw WriteError("Property list text is not valid UTF-8");
                [[fallthrough]];
            case Any::Kind::boolean:
            case Any::Kind::integer:
            case Any::Kind::real:
            case Any::Kind::date:
            case Any::Kind::data: {
                // A new scalar is entered under the index it is about to take in objects_; an
                // equal one found earlier returns its existing index, and nothing is appended.
                auto [it, inserted] = scalars_.try_emplace(ScalarKey{value}, objects_.size());
                if (inserted) objects_.push_back(value);
                return it->second;
            }
            case Any::Kind::array: {
                // The container takes its slot before its elements are added, which keeps the root
                // at index 0.
                std::size_t index = reserve(value);
                // Map nodes stay put while the children are added.
                std::vector<std::size_t>& refs = children_[index];
                for (const Any& element : *value.arrayValue()) refs.push_back(add(element));
                return index;
            }
            case Any::Kind::dictionary: {
                std::size_t index = reserve(value);
                std::vector<std::size_t> keys, values;
                for (const auto& [key, element] : *value.dictionaryValue()) {
                    // Checked before add(key), which would accept a number or a date without
                    // complaint.
                    if (!key.stringValue())
                        throw WriteError("Property list dictionary key is not text: " + key.typeName());
                    keys.push_back(add(key));
                    values.push_back(add(element));
                }
                // The references are stored as all keys, then all values. A root {a: 1, b: 2}
                // visited in that order numbers its parts 1 to 4 and ends up with 1, 3, 2, 4.
                keys.insert(keys.end(), values.begin(), values.end());
                children_[index] = std::move(keys);
                return index;
            }
        }
        return 0;
    }

    std::size_t reserve(const Any& container) {
        objects_.push_back(container);
        // Creates an empty child list straight away; encode() looks it up with at(), which throws
        // if there is no entry.
        children_[objects_.size() - 1];
        return objects_.size() - 1;
    }

    // Counts up to 14 fit in the marker byte. For kind 0xA0, a count of 14 gives AE, while 15
    // gives AF followed by the integer object 10 0F.
    void marker(std::vector<std::uint8_t>& out, std::uint8_t kind, std::uint64_t count) {
        if (count < 15) {
            out.push_back(std::uint8_t(kind | count));
            return;
        }
        out.push_back(std::uint8_t(kind | 0x0F));
        encodeInteger(out, std::int64_t(count));
    }

    // Negative values take the full 8 bytes because shorter forms have no sign: 200 becomes 10 C8,
    // and -1 becomes 13 followed by eight FF bytes.
    void encodeInteger(std::vector<std::uint8_t>& out, std::int64_t value) {
        // 1, 2 and 4 bytes are read as unsigned, 8 bytes as signed.
        int size = value < 0 ? 8 : byteCountFor(std::uint64_t(value));
        // The low nibble is the power of two of the size, so 4 bytes give 0x12 and 8 bytes give
        // 0x13.
        out.push_back(std::uint8_t(0x10 | std::countr_zero(unsigned(size))));
        appendBigEndian(out, std::uint64_t(value), size);
    }

    // Shared by reals and dates, which differ only in the marker; its low nibble 3 stands for 2^3
    // bytes.
    void encodeDouble(std::vector<std::uint8_t>& out, std::uint8_t markerByte, double value) {
        out.push_back(markerByte);
        appendBigEndian(out, std::bit_cast<std::uint64_t>(value), 8);
    }

    void encode(std::vector<std::uint8_t>& out, const Any& value) {
        // The index is worked out from the address, so value must be a reference to an element of
        // objects_ and not a copy.
        std::size_t index = std::size_t(&value - objects_.data());
        switch (value.kind()) {
            case Any::Kind::boolean: out.push_back(*value.boolValue() ? 0x09 : 0x08); return;
            case Any::Kind::integer: encodeInteger(out, *value.intValue()); return;
            case Any::Kind::real: encodeDouble(out, 0x23, *value.doubleValue()); return;
            case Any::Kind::date: encodeDouble(out, 0x33, value.dateValue()->timeIntervalSinceReferenceDate()); return;
            case Any::Kind::data: {
                const Data& bytes = *value.dataValue();
                marker(out, 0x40, bytes.count());
                out.insert(out.end(), bytes.begin(), bytes.end());
                return;
            }
            case Any::Kind::string: {
                const std::string& text = *value.stringValue();
                // Pure ASCII is stored in one byte per character. Other text is stored in two-byte
                // units, and its count is the number of UTF-16 units, so a character outside the
                // 16-bit range counts twice.
                bool ascii = std::all_of(text.begin(), text.end(), [](char c) { return (c & 0x80) == 0; });
                if (ascii) {
                    marker(out, 0x50, text.size());
                    out.insert(out.end(), text.begin(), text.end());
                } else {
                    std::u16string units = utf16(text);
                    marker(out, 0x60, units.size());
                    for (char16_t unit : units) appendBigEndian(out, unit, 2);
                }
                return;
            }
            case Any::Kind::array:
            case Any::Kind::dictionary: {
                const std::vector<std::size_t>& refs = children_.at(index);
                bool isArray = value.kind() == Any::Kind::array;
                // A dictionary's count is its number of pairs, half the references stored for it.
                marker(out, isArray ? 0xA0 : 0xD0, isArray ? refs.size() : refs.size() / 2);
                for (std::size_t ref : refs) appendBigEndian(out, ref, refSize_);
                return;
            }
            // Null and object kinds do not get here, as add() has already refused them.
            default: return;
        }
    }

    // Orders scalars by kind and value; equal numbers of different kinds stay apart so that a
    // Bool stays a Bool.
    struct ScalarKey {
        Any value;
        bool operator<(const ScalarKey& other) const {
            // Comparing kinds first also ensures that the accessors below are used on two values
            // of the same kind.
            if (value.kind() != other.value.kind()) return value.kind() < other.value.kind();
            switch (value.kind()) {
                case Any::Kind::string: return *value.stringValue() < *other.value.stringValue();
                case Any::Kind::data: return value.dataValue()->view() < other.value.dataValue()->view();
                case Any::Kind::date: return *value.dateValue() < *other.value.dateValue();
                case Any::Kind::real: {
                    // By bits, so that NaN and negative zero are ordered too.
                    return std::bit_cast<std::uint64_t>(*value.doubleValue()) <
                           std::bit_cast<std::uint64_t>(*other.value.doubleValue());
                }
                default: return *value.intValue() < *other.value.intValue();
            }
        }
    };

    // A position in this list is the object's reference number and its place in the offset table.
    std::vector<Any> objects_;
    // References by container index: the elements of an array, or the keys followed by the values
    // of a dictionary.
    std::map<std::size_t, std::vector<std::size_t>> children_;
    // The index of each distinct scalar already stored; containers are not entered here, so equal
    // arrays are written twice.
    std::map<ScalarKey, std::size_t> scalars_;
    int refSize_ = 1;
};

// Decodes on demand from the top object. Each position and count comes from the input, so it is
// checked before bytes are read or memory is reserved for it.
class Reader {
public:
    explicit Reader(const Data& data) : data_(data) {}

    Any read() {
        // The size test comes first because the subtraction below would wrap around on fewer than
        // 32 bytes.
        if (data_.count() < headerSize + trailerSize || data_.view().substr(0, headerSize) != "bplist00")
            throw ReadError("Not a binary property list");
        std::size_t trailer = data_.count() - trailerSize;
        offsetSize_ = data_[trailer + 6];
        refSize_ = data_[trailer + 7];
        std::uint64_t count = bigEndian(trailer + 8, 8);
        std::uint64_t top = bigEndian(trailer + 16, 8);
        tableOffset_ = bigEndian(trailer + 24, 8);
        if (offsetSize_ < 1 || offsetSize_ > 8 || refSize_ < 1 || refSize_ > 8)
            throw ReadError("Corrupt binary property list: bad sizes in the trailer");
        // The count is compared with a quotient because count * offsetSize_ could overflow.
        // tableOffset_ is tested against trailer beforehand, which keeps the subtraction from
        // wrapping.
        if (count == 0 || top >= count || tableOffset_ < headerSize || tableOffset_ > trailer ||
            count > (trailer - tableOffset_) / std::uint64_t(offsetSize_))
            throw ReadError("Corrupt binary property list: bad object table");
        count_ = count;
        return object(top, 0);
    }

private:
    // The room left is found by subtraction, since position + size could wrap for a huge position
    // and pass the test.
    std::uint64_t bigEndian(std::uint64_t position, int size) const {
        if (position > data_.count() || std::uint64_t(size) > data_.count() - position)
            throw ReadError("Corrupt binary property list: truncated object");
        std::uint64_t value = 0;
        for (int i = 0; i < size; ++i) value = (value << 8) | data_[position + std::uint64_t(i)];
        return value;
    }

    // Offsets of objects lie between the header and the offset table.
    std::uint64_t offsetOf(std::uint64_t index) const {
        // object() has checked the index against count_, and read() has checked that count_
        // entries fit in the table, so this stays inside it.
        std::uint64_t offset = bigEndian(tableOffset_ + index * std::uint64_t(offsetSize_), offsetSize_);
        if (offset < headerSize || offset >= tableOffset_) throw ReadError("Corrupt binary property list: bad offset");
        return offset;
    }

    // The room a run of `count` items of `size` bytes needs before the offset table.
    void requireRoom(std::uint64_t position, std::uint64_t count, std::uint64_t size) const {
        // Dividing avoids the overflow of count * size. With 10 bytes left and items of 2 bytes, a
        // count of 5 passes and 6 is refused.
        if (position > tableOffset_ || count > (tableOffset_ - position) / size)
            throw ReadError("Corrupt binary property list: object runs past its end");
    }

    // The count in a marker's low nibble, or the integer object that follows it.
    std::uint64_t countAt(std::uint64_t& position, std::uint8_t low) const {
        // A low nibble under 15 is the count, and position stays put. Otherwise position moves
        // past the integer to the contents: after the marker AF, the bytes 11 01 00 give 256 and
        // advance it by 3.
        if (low != 0x0F) return low;
        std::uint8_t marker = std::uint8_t(bigEndian(position, 1));
        if ((marker & 0xF0) != 0x10 || (marker & 0x0F) > 3)
            throw ReadError("Corrupt binary property list: bad count");
        int size = 1 << (marker & 0x0F);
        std::uint64_t count = bigEndian(position + 1, size);
        position += 1 + std::uint64_t(size);
        return count;
    }

    // Objects are read once and shared; a container that contains itself is refused.
    Any object(std::uint64_t index, int depth) {
        if (index >= count_) throw ReadError("Corrupt binary property list: bad object reference");
        // Finished objects are looked up before the cycle test, so two containers may refer to the
        // same object. The insertion below fails only for an index whose parsing is still under
        // way, which means that it was reached from within itself.
        if (auto found = read_.find(index); found != read_.end()) return found->second;
        if (!reading_.insert(index).second) throw ReadError("Corrupt binary property list: a container holds itself");
        if (depth > maximumDepth) throw ReadError("Binary property list is nested too deeply");
        Any value = parse(offsetOf(index), depth);
        // The index leaves the set only after its children are done; from then on read_ answers
        // for it.
        reading_.erase(index);
        return read_.emplace(index, std::move(value)).first->second;
    }

    // Chooses the decoder by the high nibble of the marker, with position already moved past that
    // byte. A case that does not accept the low nibble breaks out to the throw at the end.
    Any parse(std::uint64_t position, int depth) {
        std::uint8_t marker = std::uint8_t(bigEndian(position, 1));
        std::uint8_t low = marker & 0x0F;
        ++position;
        switch (marker >> 4) {
            case 0x0:
                if (marker == 0x00) return Any();
                if (marker == 0x08 || marker == 0x09) return Any::boolean(marker == 0x09);
                break;
            case 0x1: {
                if (low > 4) break;
                int size = 1 << low;
                if (size == 16) {
                    // Only values that fit a signed 64-bit integer are kept.
                    std::uint64_t high = bigEndian(position, 8);
                    std::uint64_t lowPart = bigEndian(position + 8, 8);
                    // The high half has to be the sign extension of the low half. For -1 both are
                    // all ones and it fits; 2^63 has a zero high half and a low half above
                    // INT64_MAX, so it is refused.
                    bool fits = (high == 0 && lowPart <= std::uint64_t(INT64_MAX)) ||
                                (high == ~0ULL && lowPart > std::uint64_t(INT64_MAX));
                    if (!fits) throw ReadError("Binary property list integer does not fit 64 bits");
                    return Any::integer(std::int64_t(lowPart));
                }
                std::uint64_t value = bigEndian(position, size);
                // Short forms have no sign, so 10 FF reads as 255; 8 bytes are taken as two's
                // complement, matching encodeInteger().
                if (size < 8) return Any::integer(std::int64_t(value));
                return Any::integer(std::bit_cast<std::int64_t>(value));
            }
            case 0x2:
                if (low == 2) return Any::real(std::bit_cast<float>(std::uint32_t(bigEndian(position, 4))));
                if (low == 3) return Any::real(std::bit_cast<double>(bigEndian(position, 8)));
                break;
            case 0x3:
                if (marker == 0x33) return Any::date(Date(std::bit_cast<double>(bigEndian(position, 8))));
                break;
            case 0x4: {
                // countAt() has to run before the room check, because it moves position to the
                // first byte of the contents.
                std::uint64_t count = countAt(position, low);
                requireRoom(position, count, 1);
                return Any::data(Data(data_.bytes() + position, count));
            }
            case 0x5: {
                std::uint64_t count = countAt(position, low);
                requireRoom(position, count, 1);
                std::string text;
                // Bytes from 0x80 up are taken as code points and re-encoded, so the result stays
                // valid UTF-8: E9 becomes C3 A9.
                for (std::uint64_t i = 0; i < count; ++i) appendScalar(text, data_[position + i]);
                return Any::string(std::move(text));
            }
            case 0x6: {
                std::uint64_t count = countAt(position, low);
                requireRoom(position, count, 2);
                return Any::string(fromUTF16(position, count));
            }
            case 0xA: {
                std::uint64_t count = countAt(position, low);
                // Comes before reserve(), so a false count cannot request more elements than the
                // data has room for.
                requireRoom(position, count, std::uint64_t(refSize_));
                AnyArray array;
                array.reserve(count);
                for (std::uint64_t i = 0; i < count; ++i) array.push_back(object(ref(position, i), depth + 1));
                return Any::array(std::move(array));
            }
            case 0xD: {
                std::uint64_t count = countAt(position, low);
                requireRoom(position, count, 2 * std::uint64_t(refSize_));
                AnyDictionary dictionary;
                for (std::uint64_t i = 0; i < count; ++i) {
                    Any key = object(ref(position, i), depth + 1);
                    // The value references follow all the key references. With a count of 2, pair
                    // 0 uses references 0 and 2, and pair 1 uses 1 and 3.
                    dictionary.updateValue(object(ref(position, count + i), depth + 1), key);
                }
                return Any::dictionary(std::move(dictionary));
            }
            default: break;
        }
        throw ReadError("Binary property list holds an unsupported object (marker " + std::to_string(marker) + ")");
    }

    std::uint64_t ref(std::uint64_t position, std::uint64_t i) const {
        return bigEndian(position + i * std::uint64_t(refSize_), refSize_);
    }

    // Encodes one scalar as UTF-8, with the lead byte giving the length: U+20AC becomes E2 82 AC.
    static void appendScalar(std::string& text, std::uint32_t scalar) {
        if (scalar < 0x80) {
            text += char(scalar);
        } else if (scalar < 0x800) {
            text += char(0xC0 | (scalar >> 6));
            text += char(0x80 | (scalar & 0x3F));
        } else if (scalar < 0x10000) {
            text += char(0xE0 | (scalar >> 12));
            text += char(0x80 | ((scalar >> 6) & 0x3F));
            text += char(0x80 | (scalar & 0x3F));
        } else {
            text += char(0xF0 | (scalar >> 18));
            text += char(0x80 | ((scalar >> 12) & 0x3F));
            text += char(0x80 | ((scalar >> 6) & 0x3F));
            text += char(0x80 | (scalar & 0x3F));
        }
    }

    std::string fromUTF16(std::uint64_t position, std::uint64_t count) const {
        std::string text;
        for (std::uint64_t i = 0; i < count; ++i) {
            std::uint32_t unit = std::uint32_t(bigEndian(position + 2 * i, 2));
            // A high surrogate followed by a low one forms a single scalar: D83D and DE00 give
            // 0x10000 + 0xF400 + 0x200 = U+1F600. A high one at the end, or before anything else,
            // falls through to the throw below.
            if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < count) {
                std::uint32_t next = std::uint32_t(bigEndian(position + 2 * (i + 1), 2));
                if (next >= 0xDC00 && next < 0xE000) {
                    appendScalar(text, 0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00));
                    // Skips the low surrogate just used, in addition to the loop's own step.
                    ++i;
                    continue;
                }
            }
            if (unit >= 0xD800 && unit < 0xE000) throw ReadError("Binary property list text holds a lone surrogate");
            appendScalar(text, unit);
        }
        return text;
    }

    // Held by reference, so the data must outlive the Reader.
    const Data& data_;
    int offsetSize_ = 0;
    int refSize_ = 0;
    std::uint64_t tableOffset_ = 0;
    std::uint64_t count_ = 0;
    // Only the objects reached are kept, so a trailer claiming many objects costs nothing.
    std::unordered_map<std::uint64_t, Any> read_;
    // The objects on the current path from the top, used to detect cycles.
    std::unordered_set<std::uint64_t> reading_;
};

}  // namespace

Data writeBinary(const Any& value) { return Writer().write(value); }

Any readBinary(const Data& data) { return Reader(data).read(); }

}  // namespace propertylist
