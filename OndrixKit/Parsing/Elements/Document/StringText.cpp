#include "OndrixKit/Parsing/Elements/Document/StringText.h"

namespace ondrix::E {

void StringText::didProcess()
{
    NonEncodableElement::didProcess();
    const auto& text = node()->text();
    if (!text)
        return;
    // Tab, line feed and double quote become escapes; backslashes stay as written.
    text_.clear();
    for (char c : *text) {
        switch (c) {
        case '\t': text_ += "\\t"; break;
        case '\n': text_ += "\\n"; break;
        case '"': text_ += "\\\""; break;
        default: text_ += c;
        }
    }
}

}  // namespace ondrix::E
