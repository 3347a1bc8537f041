#pragma once
// Small AppKit documents holding one control in a view, and the set-up lines generated for it, for the
// text-field and value-control tests.

#include "Support/AppKitTestSupport.h"

#include "OndrixKit/Parsing/Elements/Document/DocumentElement.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ondrix::test {

// A view holding one control tag with the attributes and the children given.
std::string controlDocument(std::string_view tag, std::string_view attributes, std::string_view inside);

// The set-up lines of a macOS document with one control that start with the prefix ("textField.").
std::vector<std::string> controlLines(std::string_view tag, std::string_view attributes, std::string_view inside,
                                      std::string_view prefix);

// The lines inside the first "if #available(macOS 11.0, *) {" check, their extra indentation kept.
std::vector<std::string> macOS11Block(const std::vector<std::string>& lines);

// The first element of class T in the document.
template <class T>
std::shared_ptr<T> firstElement(const std::shared_ptr<DocumentElement>& document)
{
    for (const auto& element : document->recursiveElements()) {
        if (auto found = std::dynamic_pointer_cast<T>(element))
            return found;
    }
    return nullptr;
}

}  // namespace ondrix::test
