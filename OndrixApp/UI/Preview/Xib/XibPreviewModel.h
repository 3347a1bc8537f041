#pragma once
// The model of the XML pane: the document text, its parsed elements and its tokens. Builds the status colouring
// of the whole text, maps a selection to the nodes under it and a caret in a start tag to the attribute under
// it. Offsets are UTF-16 offsets into the text. Main thread only.

#include "OndrixAppUI/Preview/PreviewModel.h"
#include "OndrixAppUI/Preview/Xib/XibPreviewBuilder.h"

#include "vynFoundationTypes/QORTextString.h"
#include "vynTextTokenization/QORTokenizer.h"

#include "Foundation/NSRange.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace ondrix {

class DocumentElement;
class Element;
class Property;

class XibPreviewModel : public PreviewModel {
public:
    using Nodes = std::vector<std::shared_ptr<qo::Node>>;

    const std::shared_ptr<DocumentElement>& document() const { return document_; }
    const qo::QORTextString& textString() const { return textString_; }
    const std::string& string() const { return *string_; }
    const qo::QORTokenizerResult& tree() const { return tree_; }
    bool isLoaded() const { return isLoaded_; }
    // Made from the theme and the text on first use; every rebuild replaces it.
    const std::shared_ptr<XibPreviewBuilder>& builder();

    // A text and its document made ready for a load: the text's UTF-16 form, its lines and its tokens along the
    // document's node tree. The work of a load, done apart so that it may take a turn of its own.
    struct Prepared {
        std::string string;
        std::shared_ptr<DocumentElement> document;
        NSString nsString;
        qo::QORTextString textString;
        qo::QORTokenizerResult tree;
    };
    // Throws what the tokenizer throws. `textRead` is given the text before it is tokenized, so that a caller can
    // start other work on it meanwhile.
    static Prepared prepare(std::string string, std::shared_ptr<DocumentElement> document,
                            const std::function<void(const NSString&)>& textRead = {});

    // Stores the text and the document, tokenized along the document's node tree. A tokenizer error passes on,
    // leaving the previous text, tokens and loaded state.
    virtual void load(std::string string, std::shared_ptr<DocumentElement> document);
    void load(Prepared prepared);
    // A new builder filled with the declaration and the status of every attribute and tag; nothing before a load.
    virtual void rebuildAttributes();
    // The same rebuild made in steps: the first makes the new builder, each next walks on until the deadline has
    // passed and tells whether some of the walk is left. The builder's lists grow in the order of a whole rebuild; the
    // text before `rebuiltLength()` (UTF-16 units) already has every attribute it will get. A load or another
    // rebuild ends a walk under way. Answers the builder it replaced, if any, for a caller that frees it later.
    std::shared_ptr<XibPreviewBuilder> beginRebuildingAttributes();
    bool continueRebuildingAttributes(std::chrono::steady_clock::time_point deadline);
    NSInteger rebuiltLength() const;

    // The nodes a selection covers: the one holding it, or the siblings from its start to its end.
    Nodes nodes(NSRange selectedRange) const;
    // The attribute of the node's start tag whose whitespace, name or quoted value holds the selection's
    // location.
    std::optional<std::string> lookupAttribute(const qo::Node& node, NSRange selectedRange) const;

protected:
    friend class PreviewModel;
    XibPreviewModel();

private:
    // An element whose children are walked: its lookups, and the next child.
    struct WalkFrame {
        const qo::TokenizedNode* node;
        std::unordered_map<std::string, const Element*> elements;
        std::unordered_map<std::string, const Property*> properties;
        std::size_t next = 0;
    };

    // Marks the node's attributes and tags; the children are walked from the frame it leaves, if any.
    void markStatus(const qo::TokenizedNode& node, const Element& element);
    void markAttributes(const qo::TokenizedNode& node, const Element& element);
    void markChild(const qo::TokenizedNode& child, WalkFrame& frame);

    std::shared_ptr<DocumentElement> document_;
    qo::QORTextString textString_;
    // Shared with the builder of each rebuild.
    std::shared_ptr<const std::string> string_ = std::make_shared<const std::string>();
    NSString nsString_;
    qo::QORTokenizerResult tree_;
    bool isLoaded_ = false;
    std::shared_ptr<XibPreviewBuilder> builder_;
    // The elements whose children are being walked, outermost first.
    std::vector<WalkFrame> walk_;
};

}  // namespace ondrix
