#pragma once
// The application's images, each named once: views ask for MediaAsset::TabBar::arrowLeft.image(). An image
// missing from MediaAsset::bundle() is a packaging fault and stops the program.
#include "Foundation/Bundle.h"

#include <memory>
#include <string>

class NSImage;

namespace ondrix {

class MediaAssetID {
public:
    MediaAssetID(const char* value) : value_(value) {}
    explicit MediaAssetID(std::string value) : value_(std::move(value)) {}

    const std::string& value() const { return value_; }
    const std::string& description() const { return value_; }
    bool operator==(const MediaAssetID&) const = default;

    // The bundle's image of this name; stops with "Unable to load image <name>." when there is none. Images that
    // views tint are templates.
    std::shared_ptr<NSImage> image() const;

private:
    std::string value_;
};

namespace MediaAsset {

// The main bundle until replaced.
std::shared_ptr<Bundle> bundle();
void setBundle(std::shared_ptr<Bundle> bundle);

namespace Editor {
inline const MediaAssetID copy = "editor.copy";
inline const MediaAssetID highlightOff = "editor.highlight.off";
inline const MediaAssetID highlightOn = "editor.highlight.on";
inline const MediaAssetID info = "editor.info";
inline const MediaAssetID settings = "editor.settings";
}  // namespace Editor

namespace StatusBar {
inline const MediaAssetID centerVertically = "Toolbar Button - Center Vertically";
inline const MediaAssetID expandBottom = "Toolbar Button - Expand Bottom";
inline const MediaAssetID expandTop = "Toolbar Button - Expand Top";
inline const MediaAssetID privacyOn = "privacy.on";
inline const MediaAssetID error = "common_icon_error_16x16";
inline const MediaAssetID warning = "common_icon_warning_16x16";
}  // namespace StatusBar

namespace TabBar {
inline const MediaAssetID arrowLeft = "TabBar Arrow - Left";
inline const MediaAssetID arrowRight = "TabBar Arrow - Right";
inline const MediaAssetID fileIcon = "file_icon_16x16";
}  // namespace TabBar

namespace Welcome {
inline const MediaAssetID appIcon = "App Icon";
inline const MediaAssetID storyboardFileIcon = "Storyboard File Icon";
}  // namespace Welcome

}  // namespace MediaAsset

}  // namespace ondrix
