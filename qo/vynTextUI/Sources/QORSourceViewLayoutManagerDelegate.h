#pragma once
// Turns the status marks that a source view keeps as temporary attributes into what is drawn: at draw time each
// mark becomes the background, or the underline style and colour, that the data source chose for its key and code.

#include "AppKitQt/NSLayoutManager.h"
#include "Foundation/Dictionary.h"

namespace qo {

// How a status mark is drawn; each answer is an object, or null for nothing.
class QORSourceViewLayoutManagerDatasource : public NSObject {
public:
    virtual Any backgroundColorForAttributeWithName(const NSAttributedString::Key& name, const Any& value) = 0;
    virtual Any underlineStyleForAttributeWithName(const NSAttributedString::Key& name, const Any& value) = 0;
    virtual Any underlineColorForAttributeWithName(const NSAttributedString::Key& name, const Any& value) = 0;
};

class QORSourceViewLayoutManagerDelegate : public NSLayoutManagerDelegate {
public:
    // The keys of the underline marks and of the background marks.
    static inline const NSAttributedString::Key normalMarkKey = "qor-XMLIKN";
    static inline const NSAttributedString::Key highlightedMarkKey = "qor-XMLIKH";

    // The drawing attributes of each mark value, per mark key.
    using MarkAttributes = Dictionary<Any, Attributes>;
    using CustomAttributes = Dictionary<NSAttributedString::Key, MarkAttributes>;

    QORSourceViewLayoutManagerDatasource* dataSource() const { return dataSource_.get(); }
    // Held weakly.
    void setDataSource(QORSourceViewLayoutManagerDatasource* dataSource) { dataSource_ = dataSource; }

    const CustomAttributes& customAttributes() const { return customAttributes_; }
    // Asks the data source about the codes 0 to 6 of both keys; empty without a data source.
    void reload();

    // Nothing when not drawing to the screen; otherwise every known mark replaced by its drawing attributes and
    // every other attribute as it is.
    std::optional<Attributes> layoutManagerShouldUseTemporaryAttributes(NSLayoutManager& layoutManager,
                                                                        const Attributes& attributes,
                                                                        bool drawingToScreen, NSInteger charIndex,
                                                                        NSRange* effectiveCharRange) override;

private:
    NSWeakReference<QORSourceViewLayoutManagerDatasource> dataSource_;
    CustomAttributes customAttributes_;
};

}  // namespace qo
