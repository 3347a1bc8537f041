#pragma once
// The AppKit matrix: button cells in rows and columns, written column by column in the document. It is
// made with NSMatrix(frame:mode:cellClass:numberOfRows:numberOfColumns:) and filled with putCell calls.

#include "OndrixKit/Parsing/Elements/Controls/AKControlElement.h"
#include "OndrixKit/Parsing/Elements/Object/ObjectInitializer.h"

namespace ondrix {

class ButtonCellElement;
class EnumerationProperty;
class RectElement;

class MatrixElement : public AKControlElement {
public:
    // One "column" of cells.
    class ColumnElement : public EncodableElement {
    public:
        using EncodableElement::EncodableElement;

        const std::vector<std::shared_ptr<ButtonCellElement>>& cells() const { return cells_; }

        // Each "buttonCell" is declared as a variable of its own.
        std::shared_ptr<Element> elementForNode(const NodeRef& node) override;

    private:
        std::vector<std::shared_ptr<ButtonCellElement>> cells_;
    };

    // The "cells" child: the columns.
    class CellsElement : public EncodableElement {
    public:
        using EncodableElement::EncodableElement;

        const std::vector<std::shared_ptr<ColumnElement>>& columns() const { return columns_; }
        // The most cells of any column; 0 without columns.
        std::size_t numberOfRows() const;

        std::shared_ptr<Element> elementForNode(const NodeRef& node) override;

    private:
        std::vector<std::shared_ptr<ColumnElement>> columns_;
    };

    using AKControlElement::AKControlElement;

    std::string systemClassName() const override { return "NSMatrix"; }
    std::string defaultTypeID() const override { return "Matrix"; }

    // The cell the matrix copies for new cells: a "buttonCell" directly under the matrix.
    const std::shared_ptr<ButtonCellElement>& prototype() const { return prototype_; }
    const std::shared_ptr<EnumerationProperty>& mode() const { return mode_; }
    const std::shared_ptr<CellsElement>& cells() const { return cells_; }

    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
    std::shared_ptr<Property> propertyForKeyedNode(const NodeRef& node, const std::string& key) override;
    std::shared_ptr<Element> elementForNode(const NodeRef& node) override;

    // MatrixInitializer, the object pair of constructors and MatrixElementEncoder.
    std::shared_ptr<InitializerType> makeInitializer(const EncodingContext& context) override;
    std::vector<std::shared_ptr<ConstructorType>> makeConstructors(const EncodingContext& context) override;
    std::shared_ptr<ElementEncoderType> makeElementEncoder(GeneratorContext& context) override;

protected:
    // The frame goes into the initializer, not into a statement.
    void didProcess() override;

private:
    std::shared_ptr<ButtonCellElement> prototype_;
    std::shared_ptr<EnumerationProperty> mode_;
    std::shared_ptr<CellsElement> cells_;
};

// "NSMatrix(frame: …, mode: …, cellClass: nil, numberOfRows: …, numberOfColumns: …)", or the same
// arguments to super.init in the matrix's own class.
class MatrixInitializer : public EncodingInitializer {
public:
    MatrixInitializer(std::shared_ptr<MatrixElement> element, const EncodingContext& context,
                      std::shared_ptr<EnumerationProperty> mode, std::shared_ptr<MatrixElement::CellsElement> cells,
                      std::shared_ptr<RectElement> frame);

    SourceIdentityPtr id() const override;

private:
    std::shared_ptr<EnumerationProperty> mode_;
    std::shared_ptr<MatrixElement::CellsElement> cells_;
    std::shared_ptr<RectElement> frame_;
};

// The control's encoding, then "prototype = …" and one putCell call per cell, column by column.
class MatrixElementEncoder : public AKControlElementEncoder {
public:
    MatrixElementEncoder(std::shared_ptr<MatrixElement> element, GeneratorContext& context);

    void encode() override;
};

}  // namespace ondrix
