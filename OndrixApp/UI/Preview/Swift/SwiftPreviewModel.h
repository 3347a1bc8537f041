#pragma once
// One generated file of the preview: its lines with their origin in the document, the code they join to, the
// line map of that code and its colouring. Answers which lines came from a set of document nodes, and which
// line from one attribute of one node. Line i is entry i of `codeItems`. Main thread only.

#include "OndrixAppUI/Preview/PreviewModel.h"

#include "OndrixKit/Parsing/Encoding/SourceIdentity.h"

#include "vynFoundationTypes/Node.h"
#include "vynFoundationTypes/QORTextString.h"
#include "vynTextUI/TextStringAttribute.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace ondrix {

// The lines of one generated file by the document node each came from, line i being entry i of the file's
// contents: what cross-highlighting asks of a file, whether a view shows it or not. Each question is logged.
class SourceLines {
public:
    using Nodes = std::vector<std::shared_ptr<qo::Node>>;
    using Lines = std::vector<NSInteger>;

    SourceLines() = default;
    explicit SourceLines(std::vector<SourceIdentityPtr> items);

    const std::vector<SourceIdentityPtr>& items() const { return items_; }

    // The given nodes and their descendants that lines came from, in that order (a node reached twice is listed
    // twice), and those lines ascending, each once.
    std::pair<Nodes, Lines> locate(const Nodes& nodes) const;
    // The first line made from the node's attribute; at most one.
    Lines locate(const qo::Node& node, const std::string& attribute) const;

private:
    std::vector<SourceIdentityPtr> items_;
    // The lines of each non-empty node identifier, ascending.
    std::unordered_map<std::string, Lines> linesByNode_;
};

class SwiftPreviewModel : public PreviewModel {
public:
    using Nodes = SourceLines::Nodes;
    using Lines = SourceLines::Lines;

    const std::vector<SourceIdentityPtr>& codeItems() const { return lines_.items(); }
    // The code items by the node each came from.
    const SourceLines& lines() const { return lines_; }
    // Joins the code anew and indexes the lines by node.
    void setCodeItems(std::vector<SourceIdentityPtr> items);
    bool isLoaded() const { return isLoaded_; }
    void setLoaded(bool loaded) { isLoaded_ = loaded; }
    const SourceCode& code() const { return code_; }
    const std::vector<qo::TextStringAttribute>& attributes() const { return attributes_; }
    void setAttributes(std::vector<qo::TextStringAttribute> attributes) { attributes_ = std::move(attributes); }
    const qo::QORTextString& textString() const { return textString_; }
    void setTextString(qo::QORTextString textString) { textString_ = std::move(textString); }

    // The file's lines, then the line map of their code counted in UTF-16.
    void load(std::vector<SourceIdentityPtr> items);

    // Those of `SourceLines` over the code items.
    virtual std::pair<Nodes, Lines> locate(const Nodes& nodes);
    virtual Lines locate(const qo::Node& node, const std::string& attribute);

    // One record per token of the code, coloured by the current theme.
    std::vector<qo::TextStringAttribute> buildAttributes() const;

protected:
    friend class PreviewModel;
    SwiftPreviewModel();

private:
    SourceLines lines_;
    bool isLoaded_ = false;
    SourceCode code_;
    std::vector<qo::TextStringAttribute> attributes_;
    qo::QORTextString textString_;
};

}  // namespace ondrix
