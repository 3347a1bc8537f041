#pragma once
// What the file-system outline control asks for its context menu.

#include "vynUIReusable/AppKit/Custom/FileSystemExplorer/SCellLocation.h"

#include <memory>
#include <vector>

class NSMenu;

namespace qo {

class PFileSystemOutlineViewMenuProvider {
public:
    virtual ~PFileSystemOutlineViewMenuProvider() = default;
    // The clicked cell and the selected rows in ascending order; none shows no menu.
    virtual std::shared_ptr<NSMenu> menu(const SCellLocation& location, const std::vector<long>& selectedRows) = 0;
};

}  // namespace qo
