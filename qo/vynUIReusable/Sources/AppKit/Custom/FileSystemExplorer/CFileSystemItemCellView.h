#pragma once
// The row cell of the view-based file-system outline: an icon beside a one-line name field. A name can
// never be committed empty; a committed one goes out through `onDidEndEditing`.

#include "vynUIReusable/AppKit/Custom/FileSystemExplorer/CFileSystemItemTextField.h"
#include "vynUIReusable/AppKit/Direct Subclasses/Responders/C1View.h"

#include "vynTypes/EventHandler.h"

#include "AppKitQt/NSImageView.h"
#include "AppKitQt/NSStackView.h"

#include <string>

namespace qo {

class CFileSystemItemCellView : public C1View, public NSControlTextEditingDelegate {
public:
    using C1View::C1View;

    // Made on first use, with Auto Layout on.
    CFileSystemItemTextField& textField();
    NSImageView& imageView();
    NSStackView& mainStackView();

    EventHandler<std::string> onDidEndEditing;

    void controlTextDidEndEditing(const NSNotification& notification) override;
    // Only a string of at least one character.
    bool controlIsValidObject(NSControl& control, const Any& object) override;

protected:
    void setupUI() override;
    void setupLayout() override;
    void setupHandlers() override;
    void setupDefaults() override;

private:
    CFileSystemItemTextField* textField_ = nullptr;
    NSImageView* imageView_ = nullptr;
    NSStackView* mainStackView_ = nullptr;
};

}  // namespace qo
