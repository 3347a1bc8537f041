#pragma once
// Platform colours as keyed archives.

#include "AppKit/NSColor.h"
#include "Foundation/Data.h"

namespace qo {

// The colour encoded into a keyed archiver that requires secure coding.
Data archivedData(const NSColor& color);
// The colour of such an archive; null when the archive holds no colour. Throws the unarchiver's NSError for
// data that is not a readable archive, and for colour values that cannot make a colour.
NSColor::Ptr colorWithArchivedData(const Data& data);

}  // namespace qo
