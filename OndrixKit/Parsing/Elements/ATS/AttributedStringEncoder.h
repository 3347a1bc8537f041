#pragma once
// The code of an attributed string: an NSMutableAttributedString built fragment by fragment, each with
// its attributes dictionary and paragraph style, inside a "do" block, then handed to the owner by an
// assignment or by a statement of the owner's choice.

#include "OndrixKit/Parsing/Properties/Base/PropertyEncoder.h"

#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace ondrix {

class AttributedStringAttributesElement;
class AttributedStringElement;
class ParagraphStyleElement;

class AttributedStringEncoder : public PropertyEncoder {
public:
    // How the finished string reaches the owner: assigned to a member, or a statement of its own.
    class Mode {
    public:
        using Block = std::function<SourceCode(const AttributedStringEncoder&)>;

        static Mode propertyName(std::string name) { return Mode(std::move(name)); }
        static Mode block(Block block) { return Mode(std::move(block)); }

        // The final statement for the encoder.
        SourceCode statement(const AttributedStringEncoder& encoder) const;

    private:
        explicit Mode(std::variant<std::string, Block> payload) : payload_(std::move(payload)) {}
        std::variant<std::string, Block> payload_;
    };

    AttributedStringEncoder(const EncodingContext& context, std::shared_ptr<AttributedStringElement> element,
                            std::string variableName, Mode mode);

    // The local variable that holds the string.
    const std::string& variableName() const { return variableName_; }
    const Mode& mode() const { return mode_; }
    void setMode(Mode mode) { mode_ = std::move(mode); }

    // One AttributedStringCodeUnit; none when the string has no fragments.
    std::vector<CodeUnitPtr> encodeUnits() override;
    // The statements that build the string.
    std::vector<CodeUnitPtr> fragmentsCode();
    // The paragraph style and the dictionary of one fragment's attributes; none when no attribute makes an
    // entry.
    virtual std::vector<CodeUnitPtr> attributesCode(
        const std::string& prefix, const std::string& dictionaryName,
        const std::vector<std::shared_ptr<AttributedStringAttributesElement>>& attributes);
    // The sorted member statements of a paragraph style, without their receiver.
    virtual std::vector<CodeUnitPtr> paragraphStyleCode(ParagraphStyleElement& paragraphStyle);

private:
    // A line of the attributed string's own node.
    CodeUnitPtr line(SourceCode code) const;

    std::string variableName_;
    Mode mode_;
};

// All statements of one attributed string: written as a "do" block, inside an availability check when
// one is set. Only the final statement is qualified with the owner's variable.
class AttributedStringCodeUnit : public CodeUnit {
public:
    AttributedStringCodeUnit(std::vector<CodeUnitPtr> properties, AvailabilityPtr availability,
                             SourceIdentityPtr identity);

    const std::vector<CodeUnitPtr>& properties() const { return properties_; }
    const AvailabilityPtr& availability() const { return availability_; }
    // The final statement.
    const SourceIdentityPtr& identity() const { return identities().front(); }

    std::vector<SourceIdentityPtr> codeInContext(const EncodingContext& context) const override;
    CodeUnitPtr prepending(const SourceCode& prefix) const override;
    CodeUnitPtr appending(const SourceCode& suffix) const override;

private:
    std::vector<CodeUnitPtr> properties_;
    AvailabilityPtr availability_;
};

}  // namespace ondrix
