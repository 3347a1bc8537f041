#pragma once
// The base of AppKit controls: the attributes every control reads, and the cell it adopts from its cell
// tag, whose settings reach the control's code through the cell's encoder.

#include "OndrixKit/Parsing/Elements/View/AKViewElement.h"
#include "OndrixKit/Parsing/Elements/View/ViewElementEncoder.h"

namespace ondrix {

class CellElement;

class AKControlElement : public AKViewElement {
public:
    using AKViewElement::AKViewElement;

    // The last cell adopted; none before a cell tag is read.
    const std::shared_ptr<CellElement>& cell() const { return cell_; }
    void setCell(std::shared_ptr<CellElement> cell) { cell_ = std::move(cell); }

    // Keeps the cell and merges it into the control's code (isTransient set, isEncodableElement cleared);
    // returns it for the child pass.
    std::shared_ptr<Element> adopt(std::shared_ptr<CellElement> cell);

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
    // An AKControlElementEncoder.
    std::shared_ptr<ElementEncoderType> makeElementEncoder(GeneratorContext& context) override;

private:
    std::shared_ptr<CellElement> cell_;
};

// Follows the control's property statements, its cell's among them, with the target-action code of
// its actions in document order.
class AKControlElementEncoder : public ViewElementEncoder {
public:
    AKControlElementEncoder(std::shared_ptr<AKControlElement> element, GeneratorContext& context);

    std::vector<CodeUnitPtr> extraStatements() override;
};

}  // namespace ondrix
