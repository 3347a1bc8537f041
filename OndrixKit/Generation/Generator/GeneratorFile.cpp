#include "OndrixKit/Generation/Generator/GeneratorFile.h"

#include <mutex>
#include <utility>

namespace ondrix {
namespace {

// A file read from several threads at once writes its lines once.
std::mutex writing;

}  // namespace

GeneratorFile::GeneratorFile(IndentedLines layout, SourceCode step, SourceCode terminator)
    : layout_(std::make_shared<const Layout>(Layout{std::move(layout), std::move(step), std::move(terminator)}))
{
}

const std::vector<SourceIdentityPtr>& GeneratorFile::contents() const
{
    const std::lock_guard lock(writing);
    if (!contents_) {
        contents_.emplace();
        if (layout_)
            *contents_ = writtenLines(layout_->lines, layout_->step, layout_->terminator);
        layout_.reset();
    }
    return *contents_;
}

std::vector<SourceIdentityPtr>& GeneratorFile::contents()
{
    // From here on the lines may change: they, not the layout, are the file.
    std::as_const(*this).contents();
    return *contents_;
}

std::string GeneratorFile::text() const
{
    std::shared_ptr<const Layout> layout;
    {
        const std::lock_guard lock(writing);
        if (!contents_)
            layout = layout_;
    }
    // Lines not yet written are written into the text alone, once.
    if (layout)
        return writtenText(layout->lines, layout->step, layout->terminator);
    const auto& lines = contents();
    std::size_t size = 0;
    for (const auto& line : lines)
        size += line->code().string().size();
    std::string text;
    text.reserve(size);
    for (const auto& line : lines)
        text += line->code().string();
    return text;
}

bool GeneratorFile::isEmpty() const
{
    const std::lock_guard lock(writing);
    if (!contents_)
        return !layout_ || layout_->lines.empty();
    return contents_->empty();
}

void GeneratorFile::releaseContents()
{
    const std::lock_guard lock(writing);
    layout_.reset();
    contents_.emplace();
}

std::vector<OndrixError> GeneratorResult::allProcessingErrors() const
{
    std::vector<OndrixError> errors;
    for (const auto& file : files)
        errors.insert(errors.end(), file.processingErrors.begin(), file.processingErrors.end());
    errors.insert(errors.end(), processingErrors.begin(), processingErrors.end());
    return errors;
}

std::vector<OndrixError> GeneratorResult::allEncodingErrors() const
{
    std::vector<OndrixError> errors;
    for (const auto& file : files)
        errors.insert(errors.end(), file.encodingErrors.begin(), file.encodingErrors.end());
    return errors;
}

}  // namespace ondrix
