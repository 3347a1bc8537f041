#pragma once
// The test host's main menu: an application menu with the standard editing commands and Quit, and an empty
// "Actions" menu. Its items have no targets; their actions go along the responder chain.
#include "AppKitQt/NSMenu.h"

#include <memory>
#include <optional>
#include <string>

namespace qo {

class MainMenu : public NSMenu {
public:
    MainMenu();

    // The process name, read on first use.
    const std::string& applicationName();

private:
    // A new menu each time.
    std::shared_ptr<NSMenu> applicationMenu();

    std::optional<std::string> applicationName_;
};

}  // namespace qo
