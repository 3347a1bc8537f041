#pragma once
// The XML pane: the document's text, read-only and coloured by the status of every element and attribute, with
// the status marks drawn as underlines or, while document highlighting is on, as backgrounds. Tells its owner
// which nodes, or which attribute of a node, the selection is on; the menu opens the appearance preferences and
// a short help popover. Main thread only.
#include "OndrixAppUI/Preview/HighlightInfoViewController.h"
#include "OndrixAppUI/Preview/SourceCodeView.h"
#include "OndrixAppUI/Preview/Xib/XibPreviewModel.h"

#include "vynFoundationObservables/DisposeBag.h"

#include "AppKitQt/NSPopover.h"
#include "Foundation/Data.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ondrix {

class DocumentElement;

class XibPreviewView : public SourceCodeView {
public:
    // What the selection is on: nodes (possibly none), or one attribute of a node.
    class Event {
    public:
        enum class Kind { highlight, highlightAttribute };

        static Event highlight(std::vector<std::shared_ptr<qo::Node>> nodes) { return Event(Kind::highlight, std::move(nodes), {}); }
        static Event highlightAttribute(std::shared_ptr<qo::Node> node, std::string attribute)
        {
            return Event(Kind::highlightAttribute, {std::move(node)}, std::move(attribute));
        }

        Kind kind() const { return kind_; }
        // For `highlight`, the nodes; for `highlightAttribute`, the one node.
        const std::vector<std::shared_ptr<qo::Node>>& nodes() const { return nodes_; }
        const std::string& attribute() const { return attribute_; }

        friend bool operator==(const Event&, const Event&) = default;

    private:
        Event(Kind kind, std::vector<std::shared_ptr<qo::Node>> nodes, std::string attribute)
            : kind_(kind), nodes_(std::move(nodes)), attribute_(std::move(attribute))
        {
        }
        Kind kind_;
        std::vector<std::shared_ptr<qo::Node>> nodes_;
        std::string attribute_;
    };
    using EventHandler = std::function<void(const Event&)>;

    XibPreviewView();

    const EventHandler& eventHandler() const { return eventHandler_; }
    void setEventHandler(EventHandler handler) { eventHandler_ = std::move(handler); }
    // Unloaded at first.
    const std::shared_ptr<XibPreviewModel>& model() const { return model_; }
    // Each made on first use.
    const std::shared_ptr<NSPopover>& popover();
    const std::shared_ptr<HighlightInfoViewController>& infoViewController();

    // Shows the document's bytes, which must be UTF-8. Bytes that are not, or a tokenizer failure, are logged
    // and leave the previous text and colouring in place; nothing is thrown.
    void process(const Data& data, std::shared_ptr<DocumentElement> document);
    // The two halves of `process`, for a caller that gives each a turn of its own: the bytes read and tokenized
    // (nothing, logged, on failure), then shown.
    // `textRead` is given the text once the bytes are read, before it is tokenized.
    static std::optional<XibPreviewModel::Prepared> prepare(const Data& data, std::shared_ptr<DocumentElement> document,
                                                            const std::function<void(const NSString&)>& textRead = {});
    void show(XibPreviewModel::Prepared prepared, std::shared_ptr<NSLayoutManager::PreparedDocument> textDocument = {});
    // Closes the help popover when it is shown; otherwise shows it on the source's left edge.
    void toggleInfoPopOver(NSView& source);

protected:
    // A loaded model makes a new builder, which becomes the drawing delegate's data source.
    void qor_rebuildAttributes(Origin origin) override;
    std::vector<qo::TextStringAttribute> qor_getAttributes() override;
    // The background marks while document highlighting is on, else the underline marks; the other kind is
    // taken off the text first.
    std::vector<qo::TextStringAttribute> qor_getCustomAttributes() override;
    // The status walk goes on in steps after the rebuild began it, and the builder's lists are read as they grow.
    bool qor_continueRebuildingAttributes(std::chrono::steady_clock::time_point deadline) override;
    NSInteger qor_rebuiltLength() override;
    const std::vector<qo::TextStringAttribute>& qor_attributesInPlace() override;
    const std::vector<qo::TextStringAttribute>& qor_customAttributesInPlace() override;
    void textViewDidChangeSelection(const NSNotification& notification) override;
    void setupUI() override;
    void setupHandlers() override;

private:
    void send(const Event& event) const;
    // The marks of the highlight setting; the other kind is taken off the text.
    const std::vector<qo::TextStringAttribute>& customAttributes();
    // Takes the line band away and reports no nodes.
    void clearHighlight();

    EventHandler eventHandler_;
    const std::shared_ptr<XibPreviewModel> model_;
    std::shared_ptr<NSPopover> popover_;
    std::shared_ptr<HighlightInfoViewController> infoViewController_;
    qo::DisposeBag bag_;
    // Lives as long as the view: the setting's observer holds the view through it, weakly.
    std::shared_ptr<int> lifetime_ = std::make_shared<int>();
};

}  // namespace ondrix
