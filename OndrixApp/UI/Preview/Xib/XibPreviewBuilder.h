#pragma once
// The colouring of one pass over the XML text: colours and tooltips for the text storage, and status marks
// under the underline key and the background key for the layout manager, appended in walk order so that a
// later entry wins. Also tells the layout-manager delegate how each status mark is drawn.

#include "vynTextTheming/ColorTheme.h"
#include "vynTextTokenization/XMLToken.h"
#include "vynTextUI/QORSourceViewLayoutManagerDelegate.h"
#include "vynTextUI/TextStringAttribute.h"

#include <array>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ondrix {

// The status code a mark carries.
enum class XibPreviewStatus : int {
    generic = 0,
    default_ = 1,
    deprecated = 2,
    notFound = 3,
    hasErrors = 4,
    notEncodable = 5,
    notProcessible = 6,
};

class XibPreviewBuilder : public qo::QORSourceViewLayoutManagerDatasource {
public:
    using Tokens = std::vector<qo::TokenPtr>;
    using Attributes = std::vector<qo::TextStringAttribute>;

    // The underline style of the custom-underline layout manager.
    static constexpr NSInteger underlineStyle = 17;

    XibPreviewBuilder(std::shared_ptr<qo::ColorTheme> theme, std::string content);
    // The same over a text it shares with the model rather than copies: a long document's text is megabytes.
    XibPreviewBuilder(std::shared_ptr<qo::ColorTheme> theme, std::shared_ptr<const std::string> content);

    const std::shared_ptr<qo::ColorTheme>& theme() const { return theme_; }
    const std::string& content() const { return *content_; }

    const NSColor::Ptr& defaultColor() const { return defaultColor_; }
    const NSColor::Ptr& deprecatedColor() const { return deprecatedColor_; }
    const NSColor::Ptr& unknownColor() const { return unknownColor_; }
    const NSColor::Ptr& hasErrorsColor() const { return hasErrorsColor_; }
    const NSColor::Ptr& notProcessibleColor() const { return notProcessibleColor_; }
    const NSColor::Ptr& notEncodableColor() const { return notEncodableColor_; }
    const NSColor::Ptr& notFoundColor() const { return notFoundColor_; }
    const NSColor::Ptr& genericDimmedColor() const { return genericDimmedColor_; }
    // The background of a status.
    const NSColor::Ptr& color(XibPreviewStatus status) const;

    // Colours and tooltips, for the text storage.
    const Attributes& attributes() const { return attributes_; }
    // Marks under "qor-XMLIKN" (underlines) and "qor-XMLIKH" (backgrounds).
    const Attributes& customAttributesNormal() const { return customAttributesNormal_; }
    const Attributes& customAttributesHighlighted() const { return customAttributesHighlighted_; }

    virtual void defaultAttribute(const std::string& name, const Tokens& tokens);
    virtual void defaultNode(const qo::TokenizedNode& node);
    virtual void deprecatedAttribute(const std::string& name, const Tokens& tokens);
    virtual void deprecatedNode(const qo::TokenizedNode& node);
    virtual void notEncodableNode(const qo::TokenizedNode& node);
    virtual void notEncodableAttribute(const std::string& name, const Tokens& tokens);
    virtual void notFoundAttribute(const std::string& name, const Tokens& tokens);
    virtual void notFoundNode(const qo::TokenizedNode& node);
    virtual void notProcessibleNode(const qo::TokenizedNode& node);
    virtual void attributeWithErrors(const std::string& name, const Tokens& tokens);
    virtual void nodeWithErrors(const qo::TokenizedNode& node);
    virtual void normalAttribute(const std::string& name, const Tokens& tokens);
    virtual void normalNode(const qo::TokenizedNode& node);
    virtual void comment(const qo::TokenizedNode& node);
    virtual void declaration(const Tokens& tokens);
    // The node's own tokens dimmed, each with its own tooltip; no marks.
    void nodeWithoutValidAttributes(const qo::TokenizedNode& node);
    void nodeWithValidAttributes(const qo::TokenizedNode& node);

    // The token's theme colour desaturated by 35 percent at alpha 0.45, light and dark; tag names keep their font.
    qo::TextStringAttribute dimmedAttribute(const qo::Token& token);
    // The theme's own colour and font of the token.
    qo::TextStringAttribute themeAttribute(const qo::Token& token);

    // Lets the entries of the three lists go, the last first, until the deadline; tells whether some are left.
    bool releaseUntil(std::chrono::steady_clock::time_point deadline);

    // A status colour for the background key and codes 0 to 6; null otherwise.
    Any backgroundColorForAttributeWithName(const NSAttributedString::Key& name, const Any& value) override;
    // 17 for the underline key and codes 1 to 4; null otherwise.
    Any underlineStyleForAttributeWithName(const NSAttributedString::Key& name, const Any& value) override;
    // The status colour at alpha 0.75 for the underline key and codes 1 to 4; null otherwise.
    Any underlineColorForAttributeWithName(const NSAttributedString::Key& name, const Any& value) override;

private:
    enum class Colouring { dimmed, theme };

    // Colours the tokens, then adds the tooltip and, with a status, its two marks over the range.
    void mark(const Tokens& tokens, Colouring colouring, const qo::QORTextRange& range, const std::string& tooltip,
              std::optional<XibPreviewStatus> status);
    void markAttribute(const std::string& name, const Tokens& tokens, Colouring colouring, const char* lead,
                       const char* tail, std::optional<XibPreviewStatus> status);
    void markSubtree(const qo::TokenizedNode& node, const std::string& tooltip, std::optional<XibPreviewStatus> status);
    void markSubtree(const qo::TokenizedNode& node, const char* lead, const char* tail, XibPreviewStatus status);
    void markOwnTags(const qo::TokenizedNode& node, const char* tail);
    // The status of a mark value of the key, when it is one.
    static std::optional<XibPreviewStatus> status(const NSAttributedString::Key& name, const Any& value,
                                                  const NSAttributedString::Key& key);

    std::shared_ptr<qo::ColorTheme> theme_;
    std::shared_ptr<const std::string> content_;
    NSColor::Ptr defaultColor_;
    NSColor::Ptr deprecatedColor_;
    NSColor::Ptr unknownColor_;
    NSColor::Ptr hasErrorsColor_;
    NSColor::Ptr notProcessibleColor_;
    NSColor::Ptr notEncodableColor_;
    NSColor::Ptr notFoundColor_;
    NSColor::Ptr genericDimmedColor_;
    Attributes attributes_;
    Attributes customAttributesNormal_;
    Attributes customAttributesHighlighted_;
    // Per syntax element, made on first use: a whole document asks for the same few colours many times, and its
    // entries share them.
    std::array<std::optional<qo::SharedAttributes>, qo::ColorTheme::syntaxElementCount> dimmed_;
    std::array<std::optional<qo::SharedAttributes>, qo::ColorTheme::syntaxElementCount> themed_;
};

}  // namespace ondrix
