#pragma once
// The base of every gesture recognizer object: the framework class by toolkit, the type word, the
// attributes all recognizers share and the mouse-button mask. A concrete recognizer is a kind: its
// classes, its type word and the few attributes of its own, tried before the shared ones.

#include "OndrixKit/Parsing/Elements/Object/ObjectElement.h"
#include "OndrixKit/Parsing/Elements/View/ViewGestureRecognizer.h"
#include "OndrixKit/Parsing/Properties/Base/ElementProperty.h"

#include <optional>
#include <span>
#include <string_view>

namespace ondrix {

struct AttributeRow;

// What tells one recognizer from another. An empty class keeps the element's current super class
// ("Any" when the object initializer asks) on that toolkit; watchKit always keeps it.
struct GestureRecognizerKind {
    std::string_view uiKitClass;
    std::string_view appKitClass;
    std::string_view typeID;
    std::span<const AttributeRow> attributes = {};
};

class GestureRecognizerElement : public ObjectElement, public ViewGestureRecognizer {
public:
    // A "buttonMask" child: the mouse buttons as "(1 << n)" terms joined by " | ". A mask without any
    // button set writes nothing.
    class ButtonMaskProperty : public KeyedElementProperty {
    public:
        using KeyedElementProperty::KeyedElementProperty;

        const std::optional<bool>& primary() const { return primary_; }
        const std::optional<bool>& secondary() const { return secondary_; }
        const std::optional<bool>& other() const { return other_; }

        bool processAttribute(const AttributeType& attribute, const std::string& value) override;
        SourceCode value(const EncodingContext& context) override;

    protected:
        void didValidate() override;

    private:
        std::optional<bool> primary_;
        std::optional<bool> secondary_;
        std::optional<bool> other_;
    };

    // The plain "gestureRecognizer".
    GestureRecognizerElement(NodeRef node, ContextRef context);

    const GestureRecognizerKind& kind() const { return kind_; }

    std::string systemClassName() const override;
    std::string defaultTypeID() const override;
    // False when the document's toolkit has no class for the kind.
    bool hasToolkitClass() const override { return systemClassName() != "Any"; }

    // The kind's own attributes, then the shared flags, then the object's.
    std::shared_ptr<Property> propertyForAttribute(const AttributeType& attribute, const std::string& value) override;
    // "buttonMask" with the key "buttonMask"; nothing else.
    std::shared_ptr<Property> propertyForKeyedNode(const NodeRef& node, const std::string& key) override;

    // Into the gesture recognizers of the objects container that holds it.
    void sortInto(TopLevelObjectLists& lists) override;

protected:
    GestureRecognizerElement(NodeRef node, ContextRef context, const GestureRecognizerKind& kind);

private:
    const GestureRecognizerKind& kind_;
};

}  // namespace ondrix
