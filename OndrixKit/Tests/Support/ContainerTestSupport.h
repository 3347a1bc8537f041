#pragma once
// Lookups over parsed documents and generated lines shared by the AppKit container tests.

#include "OndrixKit/Parsing/Elements/Document/DocumentElement.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ondrix::test {

// The first element of the class anywhere in the document; none without one.
template <class T>
std::shared_ptr<T> firstElementOf(const DocumentElement& document)
{
    for (const auto& element : document.recursiveElements()) {
        if (auto typed = std::dynamic_pointer_cast<T>(element))
            return typed;
    }
    return nullptr;
}

bool hasLine(const std::vector<std::string>& lines, std::string_view line);
bool anyLineContains(const std::vector<std::string>& lines, std::string_view text);

// The statements of the element's encodable properties, sorted.
std::vector<std::string> sortedStatements(const Element& element);

}  // namespace ondrix::test
