#pragma once
// Steps from a section-and-item index path to its neighbours, and its short text.

#include "Foundation/NSIndexPath.h"
#include "vynTypes/InstanceHolder.h"

#include <string>

namespace qo {

class IndexPathNext : public InstanceHolder<IndexPath> {
public:
    using InstanceHolder::InstanceHolder;
    // Same section, item plus 1.
    virtual IndexPath indexPath() const;
};

class IndexPathPrevious : public InstanceHolder<IndexPath> {
public:
    using InstanceHolder::InstanceHolder;
    // Same section, item minus 1.
    virtual IndexPath indexPath() const;
};

inline IndexPathNext next(const IndexPath& path) { return IndexPathNext(path); }
inline IndexPathPrevious previous(const IndexPath& path) { return IndexPathPrevious(path); }

// "{section,item}", for example "{2,5}".
std::string compactDescription(const IndexPath& path);

}  // namespace qo
