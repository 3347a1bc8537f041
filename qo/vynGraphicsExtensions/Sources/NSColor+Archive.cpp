/*
 * The colour writes its keys straight into the archive, not under a root object, and is read back
 * from the same level.
 */
#include "vynGraphicsExtensions/NSColor+Archive.h"

#include "Foundation/NSKeyedArchiver.h"

namespace qo {

Data archivedData(const NSColor& color) {
    NSKeyedArchiver archiver(true);
    color.encodeWithCoder(archiver);
    archiver.finishEncoding();
    return archiver.encodedData();
}

NSColor::Ptr colorWithArchivedData(const Data& data) {
    NSKeyedUnarchiver unarchiver(data);
    return NSColor::initWithCoder(unarchiver);
}

}  // namespace qo
