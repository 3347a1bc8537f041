#pragma once
// The tab view controller built in code, with the set-up sequence of `WithDataSourceSetup`.

#include "vynUIReusable/AppKit/Ladder/WithDataSourceSetup.h"

#include "AppKitQt/NSTabViewController.h"

namespace qo {

class TabViewController : public WithDataSourceSetup<NSTabViewController> {
public:
    TabViewController() = default;
};

}  // namespace qo
