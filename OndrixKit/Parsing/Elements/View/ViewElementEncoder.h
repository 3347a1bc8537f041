#pragma once
// The encoder of views: the object encoding, then the statements that add the subviews, the view's
// gesture recognizers, and the groups of its trait variations. Encoders of particular views derive
// from it.

#include "OndrixKit/Parsing/Elements/Object/ObjectElementEncoder.h"

namespace ondrix {

class ViewElement;

class ViewElementEncoder : public ObjectElementEncoder {
public:
    ViewElementEncoder(std::shared_ptr<ViewElement> element, GeneratorContext& context);

    void encode() override;
    // The element's constructors when it is the generated class; none otherwise.
    std::vector<std::shared_ptr<ConstructorType>> constructors() override;

    // "addSubview(label)" inside the generated class, "stackView.addArrangedSubview(button)" elsewhere,
    // for every subview that has a variable; handed over in one list.
    virtual void subviewStatements();
    // The recognizers named by the first connections child's "gestureRecognizers" collections, in
    // the document's order: their sorted property statements, the statements that attach them, and
    // their declarations.
    void gestureRecognizerStatements();
    void encodeVariations();

protected:
    std::shared_ptr<ViewElement> view() const;
    // A statement made by this encoder: one line with the view's node identifier.
    CodeUnitPtr statement(SourceCode code) const;
};

}  // namespace ondrix
