#pragma once
// The two columns of the file-system outline variants: the name, which holds the tree, and the size. The raw
// value is also the column's identifier; cases compare and hash by it.

#include "AppKit/NSUserInterfaceItemIdentifier.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

class NSOutlineView;
class NSTableColumn;

namespace qo {

class NFileSystemOutlineViewColumn {
public:
    enum Value { fileName, fileSize };

    constexpr NFileSystemOutlineViewColumn(Value value) : mValue(value) {}

    // None for any text but the two raw values.
    static std::optional<NFileSystemOutlineViewColumn> fromRawValue(std::string_view rawValue);
    static const std::array<NFileSystemOutlineViewColumn, 2>& allCases();

    constexpr operator Value() const { return mValue; }
    std::string_view rawValue() const;
    NSUserInterfaceItemIdentifier identifier() const;
    // "Name" and "Size".
    std::string_view title() const;

private:
    Value mValue;
};

// A column of each case, in order, added to the outline, the name column holding the tree.
void addFileSystemOutlineColumns(NSOutlineView& outline);
// The case of a column by its identifier; none for a missing or foreign column.
std::optional<NFileSystemOutlineViewColumn> fileSystemOutlineColumn(const NSTableColumn* column);

}  // namespace qo

template <>
struct std::hash<qo::NFileSystemOutlineViewColumn> {
    std::size_t operator()(qo::NFileSystemOutlineViewColumn column) const noexcept
    {
        return std::hash<std::string_view>()(column.rawValue());
    }
};
