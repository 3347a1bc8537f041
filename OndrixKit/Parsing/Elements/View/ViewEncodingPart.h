#pragma once
// A child of a view that writes its own part of the view's code. The view's encoder asks each such child,
// in child order, once the view's statements, subviews and gesture recognizers are written; the variations
// are such children and hand their statement groups to the context.

namespace ondrix {

class GeneratorContext;
class ViewElement;

class ViewEncodingPart {
public:
    virtual ~ViewEncodingPart() = default;

    virtual void encodeFor(const ViewElement& view, GeneratorContext& context) = 0;
};

}  // namespace ondrix
