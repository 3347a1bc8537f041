/*
 * Supplies the behaviour that elements of the parsed tree share: selecting children by traits,
 * walking the subtree, recording and collecting errors, and preparing a file for encoding. Errors
 * go into separate processing and encoding lists, and the recursive collectors join these over the
 * tree. Apart from that, a ring buffer per thread remembers which elements made the latest stem
 * changes. Changes are numbered by threadStemChanges_, so a reader can ask keepsStemChangesAfter
 * whether its last seen number is recent enough and then fetch each later one with stemChangedBy.
 */
#include "OndrixKit/Parsing/Elements/Base/Element.h"

#include "OndrixKit/Parsing/Elements/Base/ElementContext.h"
#include "OndrixKit/Parsing/Elements/Base/ModelLogger.h"
#include "OndrixKit/Parsing/Elements/Base/TypeName.h"
#include "OndrixKit/Parsing/Encoding/Context/FileUnitContext.h"

#include <algorithm>
#include <bit>

namespace ondrix {

namespace {

constexpr std::string_view loggedFile = "OndrixKit/Parsing/Elements/Base/Element";

template <class Keep>
std::vector<std::shared_ptr<Element>> childrenWhere(const std::vector<std::shared_ptr<Element>>& elements, Keep keep)
{
    // Traits are tested at the time of the call, so a child whose traits change later may move
    // between the lists. The order of elements_ is kept.
    std::vector<std::shared_ptr<Element>> result;
    for (const auto& element : elements) {
        if (keep(element->traits()))
            result.push_back(element);
    }
    return result;
}

}  // namespace

Element::Element(NodeRef node, ContextRef context, ElementTraits traits)
    : traits_(traits), node_(std::move(node)), context_(std::move(context))
{
}

Element::~Element() = default;

namespace {

// The elements of the thread's last stem changes, each at its change's number modulo their count, kept from the
// change numbered `first` on.
struct RecentStemChanges {
    std::vector<const Element*> elements;
    std::uint64_t first = 1;
};

// One ring per thread, so numbers are comparable only within a thread and no lock is needed.
thread_local RecentStemChanges recentStemChanges;

constexpr std::size_t fewestStemChangesKept = 64;

// The oldest change still kept, of those up to `last`.
std::uint64_t oldestKept(const RecentStemChanges& recent, std::uint64_t last)
{
    // With 64 slots and 100 as the last change, the oldest is 100 - 64 + 1 = 37. The test against
    // size avoids unsigned wrap-around, and `first` excludes changes from before the ring existed.
    const std::uint64_t size = recent.elements.size();
    return std::max(recent.first, last >= size ? last - size + 1 : 1);
}

}  // namespace

void Element::noteStemChange()
{
    auto& recent = recentStemChanges;
    if (recent.elements.empty()) {
        // The ring is allocated at the first change. Setting `first` before the counter goes up
        // makes this very change the first one kept.
        recent.elements.resize(fewestStemChangesKept);
        recent.first = threadStemChanges_ + 1;
    }
    ++threadStemChanges_;
    // With 64 slots, change 65 lands in slot 1 and overwrites change 1.
    recent.elements[threadStemChanges_ % recent.elements.size()] = this;
}

const Element* Element::stemChangedBy(std::uint64_t change)
{
    const auto& recent = recentStemChanges;
    // The range check must come before the lookup, because the modulo would otherwise return the
    // element of a different change. Number 0 also gives null, as the oldest kept is at least 1.
    if (recent.elements.empty() || change > threadStemChanges_ || change < oldestKept(recent, threadStemChanges_))
        return nullptr;
    return recent.elements[change % recent.elements.size()];
}

bool Element::keepsStemChangesAfter(std::uint64_t change)
{
    const auto& recent = recentStemChanges;
    // A reader that is up to date has nothing to miss, even without a ring. Otherwise the change
    // right after its number must still be there: if 37 is the oldest kept, 36 passes and 35 does
    // not.
    return change >= threadStemChanges_ ||
           (!recent.elements.empty() && change + 1 >= oldestKept(recent, threadStemChanges_));
}

void Element::keepStemChanges(std::size_t count)
{
    auto& recent = recentStemChanges;
    // The ring only ever grows, so a smaller request cannot drop changes another reader relies on.
    if (recent.elements.size() >= count)
        return;
    // Rounded up to a power of two and never below the minimum: 100 gives 128 slots, 10 gives 64.
    std::vector<const Element*> kept(std::bit_ceil(std::max(count, fewestStemChangesKept)));
    if (recent.elements.empty()) {
        recent.first = threadStemChanges_ + 1;
    } else {
        // Fixed before the copy, because a larger ring would otherwise claim changes that the old
        // one had already overwritten.
        recent.first = oldestKept(recent, threadStemChanges_);
        // Slots depend on the size, so entries are placed anew: change 70 moves from slot 6 of 64
        // to slot 70 of 128.
        for (auto change = recent.first; change <= threadStemChanges_; ++change)
            kept[change % kept.size()] = recent.elements[change % recent.elements.size()];
    }
    recent.elements = std::move(kept);
}

const std::string& Element::defaultVariableName()
{
    // An empty name is stored on first use, so the returned reference points at a member and not
    // at a temporary.
    if (!defaultVariableName_)
        defaultVariableName_.emplace();
    return *defaultVariableName_;
}

std::string Element::nodeID() const
{
    return node_ ? node_->nodeID() : std::string();
}

std::vector<std::shared_ptr<Element>> Element::encodablePropertyElements() const
{
    // Same first argument as in encodableElements; the second differs by 0x80, which separates
    // property elements from the others.
    return childrenWhere(elements_, [](ElementTraits traits) { return traits.matches(0x1a4, 0x84); });
}

std::vector<std::shared_ptr<Element>> Element::encodableElements() const
{
    return childrenWhere(elements_, [](ElementTraits traits) { return traits.matches(0x1a4, 0x04); });
}

std::vector<std::shared_ptr<Element>> Element::transientElements() const
{
    return childrenWhere(elements_, [](ElementTraits traits) { return traits.contains(ElementTraits::isTransient); });
}

std::vector<std::shared_ptr<Element>> Element::recursiveElements() const
{
    std::vector<std::shared_ptr<Element>> result;
    appendRecursiveElements(result);
    return result;
}

// One list for the whole subtree, so that no element is copied once per level above it.
void Element::appendRecursiveElements(std::vector<std::shared_ptr<Element>>& result) const
{
    // All children come before any grandchild: for children A and B, where A holds C, the order is
    // A, B, C. The starting element itself is not included.
    result.insert(result.end(), elements_.begin(), elements_.end());
    for (const auto& child : elements_)
        child->appendRecursiveElements(result);
}

OndrixError Element::makeError(OndrixError::Kind kind, std::string file, int line) const
{
    return OndrixError(simpleTypeNameOf(*this), nodeID(), std::nullopt, std::move(kind), std::move(file), line);
}

void Element::addProcessingError(OndrixError::Kind kind, std::string file, int line)
{
    // Only processing errors are reported to the context; encoding errors are just recorded on the
    // element.
    if (context_)
        context_->noteProcessingError();
    recordError(errors_.recordedProcessing(), makeError(std::move(kind), std::move(file), line), elementLogger(),
                "addProcessingError(_:file:line:)", loggedFile, 168);
}

void Element::addEncodingError(OndrixError::Kind kind, std::string file, int line)
{
    recordError(errors_.recordedEncoding(), makeError(std::move(kind), std::move(file), line), elementLogger(),
                "addEncodingError(_:file:line:)", loggedFile, 174);
}

std::vector<OndrixError> Element::recursiveAllProcessingErrors() const
{
    return collectedOverTree(&Element::allProcessingErrors);
}

std::vector<OndrixError> Element::recursiveAllEncodingErrors() const
{
    return collectedOverTree(&Element::allEncodingErrors);
}

std::vector<OndrixError> Element::collectedOverTree(std::vector<OndrixError> (Element::*collect)() const) const
{
    std::vector<OndrixError> result;
    auto append = [&result](const std::vector<OndrixError>& errors) {
        result.insert(result.end(), errors.begin(), errors.end());
    };
    // Descendants come first and this element's own errors last.
    for (const auto& element : recursiveElements())
        append((*element.*collect)());
    append((this->*collect)());
    return result;
}

std::vector<CodeUnitPtr> Element::additionalCodeUnits()
{
    return {};
}

std::vector<CodeUnitPtr> Element::leadingCodeUnits()
{
    return {};
}

const Variable& Element::variable() const
{
    // Created on demand and then kept, so repeated calls within a method refer to the same
    // variable.
    if (!variable_)
        variable_ = Variable();
    return *variable_;
}

SourceCode Element::variableExpression() const
{
    // Inside the generated class members need no prefix; elsewhere the result ends in a dot, such
    // as "label.", ready for a member name.
    if (traits().contains(ElementTraits::isRoot))
        return SourceCode::empty();
    return SourceCode::expand("[*].", {variable().code()});
}

void Element::prepare(FileUnitContext& context)
{
    // Clearing comes first, so that errors recorded during this preparation survive while those of
    // an earlier run disappear.
    clearAllEncodingErrors();
    for (const auto& module : modules())
        context.addModule(module.name);
    registerWith(context);
    // Parents register before their children. Only children chosen by encodableElements are
    // visited from here.
    for (const auto& element : encodableElements())
        element->prepare(context);
}

}  // namespace ondrix
