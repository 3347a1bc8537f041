/*
 * Keeps the lines of a generated file unwritten for as long as possible. Copies of a file share
 * one Lines object, which holds the layout until contents() replaces it with the written lines.
 * One mutex for all files guards that change, while text() can work from the layout without
 * causing it.
 */
#include "OndrixKit/Generation/Generator/GeneratorFile.h"

#include <mutex>
#include <utility>

namespace ondrix {
namespace {

// A file read from several threads at once writes its lines once.
std::mutex writing;

}  // namespace

GeneratorFile::GeneratorFile(IndentedLines layout, SourceCode step, SourceCode terminator)
    : lines_(std::make_shared<Lines>(
          Lines{std::make_shared<const Layout>(Layout{std::move(layout), std::move(step), std::move(terminator)}),
                std::nullopt}))
{
}

const std::vector<SourceIdentityPtr>& GeneratorFile::contents() const
{
    static const std::vector<SourceIdentityPtr> none;
    const std::lock_guard lock(writing);
    if (!lines_)
        return none;
    // The lock is held while the lines are written, so a second thread waits and then finds them
    // done. The layout is dropped afterwards, which leaves one of the two in place.
    if (!lines_->written) {
        lines_->written = writtenLines(lines_->layout->lines, lines_->layout->step, lines_->layout->terminator);
        lines_->layout.reset();
    }
    return *lines_->written;
}

std::vector<SourceIdentityPtr>& GeneratorFile::contents()
{
    // Lines that may change are this copy's alone.
    const auto& written = std::as_const(*this).contents();
    // A file that shares its lines, or has none, gets a Lines object of its own, so that changes
    // do not show in other copies; a sole owner is edited in place.
    if (!lines_ || lines_.use_count() > 1)
        lines_ = std::make_shared<Lines>(Lines{nullptr, written});
    return *lines_->written;
}

std::string GeneratorFile::text() const
{
    // Holding a share of the layout keeps it alive after the lock is released, even if another
    // thread writes the lines and drops it meanwhile.
    std::shared_ptr<const Layout> layout;
    {
        const std::lock_guard lock(writing);
        if (lines_ && !lines_->written)
            layout = lines_->layout;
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
    if (!lines_)
        return true;
    return lines_->written ? lines_->written->empty() : lines_->layout->lines.empty();
}

void GeneratorFile::releaseContents()
{
    // Gives up this copy's share alone; other copies keep their lines.
    lines_.reset();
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
