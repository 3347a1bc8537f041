/*
 * Makes constraints in two ways, from visual format strings and from pairs of anchors, and returns
 * them inactive. Chains are written as formats with a "*" for each view; the stars are then
 * replaced by generated keys before the platform's parser reads the text. Pinning picks a format
 * or an anchor pair by kind, and joins the horizontal and vertical halves where both axes are
 * wanted.
 */
#include "vynUI/Extensions/LayoutConstraint.h"

#include <charconv>

namespace qo {

namespace {

using Kind = LayoutConstraint::PinSpecification::Kind;

void append(Constraints& to, const Constraints& from) { to.insert(to.end(), from.begin(), from.end()); }

// Metrics are rounded to single precision before the parser sees them.
Constraints pinFormat(const std::string& format, LayoutView& view, const std::map<std::string, float>& metrics = {}) {
    // Widening back to CGFloat does not restore lost digits: an inset of 0.1 reaches the parser as
    // about 0.1000000015.
    std::map<std::string, CGFloat> numbers(metrics.begin(), metrics.end());
    // The view is known to the parser only as "v", so every format passed here must use that name.
    return NSLayoutConstraint::constraintsWithVisualFormat(format, 0, numbers, {{"v", &view}});
}

Constraints horizontalInsets(LayoutView& view, const NSEdgeInsets& insets) {
    return pinFormat("|-(left)-[v]-(right)-|", view,
                     {{"left", static_cast<float>(insets.left)}, {"right", static_cast<float>(insets.right)}});
}

Constraints verticalInsets(LayoutView& view, const NSEdgeInsets& insets) {
    return pinFormat("V:|-(top)-[v]-(bottom)-|", view,
                     {{"top", static_cast<float>(insets.top)}, {"bottom", static_cast<float>(insets.bottom)}});
}

Constraints leadingAndTrailing(LayoutView& view, LayoutItem& container) {
    return {view.leadingAnchor().constraintEqualToAnchor(container.leadingAnchor()),
            container.trailingAnchor().constraintEqualToAnchor(view.trailingAnchor())};
}

Constraints topAndBottom(LayoutView& view, LayoutItem& container) {
    return {view.topAnchor().constraintEqualToAnchor(container.topAnchor()),
            container.bottomAnchor().constraintEqualToAnchor(view.bottomAnchor())};
}

// The shortest text that reads back as the same double, always with a fraction or an exponent: "8.0", "5.5".
std::string spacingText(CGFloat spacing) {
    // The longest shortest-form double takes 24 characters, so 32 are enough and the error result
    // needs no check.
    char buffer[32];
    // std::to_chars writes no terminating zero, so the string is built from the start and end
    // pointers.
    std::string text(buffer, std::to_chars(buffer, buffer + sizeof buffer, spacing).ptr);
    // The "e" spares exponent forms such as "1e+30", and the "n" spares "inf" and "nan"; 8 becomes
    // "8" and then "8.0".
    if (text.find_first_of(".en") == std::string::npos) text += ".0";
    return text;
}

Constraints formatChain(const char* axis, const Views& views, bool attachedToEdges, CGFloat spacing) {
    if (views.empty()) return {};
    std::string separator = "-" + spacingText(spacing) + "-";
    std::string joined;
    // The separator goes before every view but the first, so n views get n - 1 separators between
    // them.
    for (std::size_t i = 0; i < views.size(); ++i) joined += (i ? separator : "") + "[*]";
    // The parentheses make a std::string first, as two plain character pointers cannot be added.
    // Spacing applies at the edges too: one attached view at 8 gives "H:|-8.0-[*]-8.0-|".
    std::string format = attachedToEdges ? axis + ("|" + separator) + joined + separator + "|" : axis + joined;
    return LayoutConstraint::constraintsWithVisualFormat(format, 0, {}, views);
}

}  // namespace

std::shared_ptr<NSLayoutConstraint> LayoutConstraint::make(LayoutItem* item, Attribute attribute, Relation relatedBy,
                                                           LayoutItem* toItem, Attribute toAttribute,
                                                           CGFloat multiplier, CGFloat constant) {
    return NSLayoutConstraint::constraintWithItem(item, attribute, relatedBy, toItem, toAttribute, multiplier,
                                                  constant);
}

LayoutConstraint::Substitution LayoutConstraint::substitutingPlaceholders(const std::string& format,
                                                                          const Views& views) {
    Substitution substitution{format, {}};
    std::size_t searchFrom = 0;
    // Keys follow the order of the views, and stars are filled from left to right. "[*]-[*]" with
    // two views becomes "[v0]-[*]", the search resumes at index 3, and the second star makes it
    // "[v0]-[v1]".
    for (std::size_t i = 0; i < views.size(); ++i) {
        std::string key = "v" + std::to_string(i);
        substitution.views[key] = views[i];
        std::size_t star = substitution.format.find('*', searchFrom);
        // Goes on instead of stopping, so that the remaining views still get their keys in the
        // dictionary.
        if (star == std::string::npos) continue;
        substitution.format.replace(star, 1, key);
        // Resuming behind the inserted key avoids scanning the finished part of the format again.
        searchFrom = star + key.size();
    }
    return substitution;
}

Metrics LayoutConstraint::singlePrecisionMetrics(const std::map<std::string, CGFloat>& metrics) {
    Metrics converted;
    for (const auto& [name, value] : metrics) converted[name] = static_cast<float>(value);
    return converted;
}

Constraints LayoutConstraint::constraintsWithVisualFormat(const std::string& format, std::uint32_t options,
                                                          const Metrics& metrics, const Views& views) {
    Substitution substitution = substitutingPlaceholders(format, views);
    // Metrics arrive in single precision and are only widened here to the type the parser takes.
    std::map<std::string, CGFloat> numbers(metrics.begin(), metrics.end());
    return NSLayoutConstraint::constraintsWithVisualFormat(substitution.format, options, numbers, substitution.views);
}

Constraints LayoutConstraint::constraintsForEachVisualFormat(const std::string& format, std::uint32_t options,
                                                             const Metrics& metrics, const Views& views) {
    Constraints result;
    // Each view goes in as a list of its own, so it is "v0" every time and no constraint relates
    // one view to another.
    for (LayoutView* view : views) append(result, constraintsWithVisualFormat(format, options, metrics, {view}));
    return result;
}

Constraints LayoutConstraint::horizontalChain(const Views& views, bool attachedToEdges, CGFloat spacing) {
    return formatChain("H:", views, attachedToEdges, spacing);
}

Constraints LayoutConstraint::verticalChain(const Views& views, bool attachedToEdges, CGFloat spacing) {
    return formatChain("V:", views, attachedToEdges, spacing);
}

Constraints LayoutConstraint::constraintsPinning(LayoutView& view, LayoutItem& container,
                                                 const PinSpecification& specification) {
    switch (specification.kind) {
    case Kind::insets: {
        // The horizontal constraints come first in the result, then the vertical ones; the
        // container plays no part.
        Constraints result = horizontalInsets(view, specification.insets);
        append(result, verticalInsets(view, specification.insets));
        return result;
    }
    case Kind::horizontalInsets: return horizontalInsets(view, specification.insets);
    case Kind::verticalInsets: return verticalInsets(view, specification.insets);
    case Kind::centered:
        // Two equalities fix the centre. The leading and top limits are enough to keep the view
        // inside, because with equal centres the trailing and bottom edges mirror them.
        return {container.centerXAnchor().constraintEqualToAnchor(view.centerXAnchor()),
                container.centerYAnchor().constraintEqualToAnchor(view.centerYAnchor()),
                view.leadingAnchor().constraintGreaterThanOrEqualToAnchor(container.leadingAnchor()),
                view.topAnchor().constraintGreaterThanOrEqualToAnchor(container.topAnchor())};
    // Both kinds give the same result. A bare "-" in a format stands for the platform's standard
    // spacing, so no metrics are passed.
    case Kind::standardSpacing:
    case Kind::bothStandardSpacing: {
        Constraints result = pinFormat("|-[v]-|", view);
        append(result, pinFormat("V:|-[v]-|", view));
        return result;
    }
    case Kind::edges: {
        // Order of the result: leading, trailing, top, bottom, all with a constant of 0.
        Constraints result = leadingAndTrailing(view, container);
        append(result, topAndBottom(view, container));
        return result;
    }
    case Kind::topAndBottom: return topAndBottom(view, container);
    case Kind::leadingAndTrailing: return leadingAndTrailing(view, container);
    case Kind::verticalStandardSpacing:
    case Kind::verticalStandardSpacingOnly: return pinFormat("V:|-[v]-|", view);
    case Kind::horizontalStandardSpacing:
    case Kind::horizontalStandardSpacingOnly: return pinFormat("|-[v]-|", view);
    }
    // Reached only if the kind holds a number outside the enumeration, since each named kind
    // returns above.
    return {};
}

}  // namespace qo
