#pragma once
// The processing and encoding errors of one element or property. Most have none, so the two lists are made
// when the first error is recorded: an object without errors holds one null pointer instead of two lists.

#include "OndrixKit/Parsing/Elements/Base/OndrixError.h"

#include <memory>
#include <vector>

namespace ondrix {

class ErrorLists {
public:
    const std::vector<OndrixError>& processing() const { return lists_ ? lists_->processing : none(); }
    const std::vector<OndrixError>& encoding() const { return lists_ ? lists_->encoding : none(); }
    // The lists to record into, made on first use.
    std::vector<OndrixError>& recordedProcessing() { return made().processing; }
    std::vector<OndrixError>& recordedEncoding() { return made().encoding; }
    void clearEncoding()
    {
        if (lists_)
            lists_->encoding.clear();
    }

private:
    struct Lists {
        std::vector<OndrixError> processing;
        std::vector<OndrixError> encoding;
    };

    Lists& made()
    {
        if (!lists_)
            lists_ = std::make_unique<Lists>();
        return *lists_;
    }
    static const std::vector<OndrixError>& none();

    std::unique_ptr<Lists> lists_;
};

}  // namespace ondrix
