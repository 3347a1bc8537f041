/*
 * Provides a shared 640 by 480 size, built on first use.
 */
#include "vynRuntime/QORFactory_p.h"

namespace qo {

const CGSize& QORFactory::Size::standard()
{
    static const CGSize size{640, 480};
    return size;
}

} // namespace qo
