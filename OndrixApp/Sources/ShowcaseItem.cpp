#include "OndrixApp/ShowcaseItem.h"

#include "Foundation/Bundle.h"
#include "Foundation/NSPathUtilities.h"

namespace ondrix {

namespace {

struct Sample {
    const char* fileName;
    const char* menuTitle;
};

constexpr Sample samples[] = {
    {"Sample-iOS.storyboard", "iOS Storyboard"},   {"Sample-iOS.xib", "iOS Xib"},
    {"Sample-tvOS.storyboard", "tvOS Storyboard"}, {"Sample-tvOS.xib", "tvOS Xib"},
    {"Sample-macOS.storyboard", "macOS Storyboard"}, {"Sample-macOS.xib", "macOS Xib"},
};

}  // namespace

std::optional<ShowcaseItem> showcaseItemFromRawValue(long rawValue)
{
    if (rawValue < 0 || rawValue >= long(std::size(samples)))
        return std::nullopt;
    return ShowcaseItem(rawValue);
}

const std::vector<ShowcaseItem>& allShowcaseItems()
{
    static const std::vector<ShowcaseItem> all = {ShowcaseItem::iOSStoryboard,   ShowcaseItem::iOSXib,
                                                  ShowcaseItem::tvOSStoryboard,  ShowcaseItem::tvOSXib,
                                                  ShowcaseItem::macOSStoryboard, ShowcaseItem::macOSXib};
    return all;
}

std::string fileName(ShowcaseItem item) { return samples[int(item)].fileName; }

std::string menuTitle(ShowcaseItem item) { return samples[int(item)].menuTitle; }

std::optional<URL> resourceURL(ShowcaseItem item)
{
    std::string file = fileName(item);
    return Bundle::mainBundle()->URLForResource(NSStringPath::stringByDeletingPathExtension(file),
                                                NSStringPath::pathExtension(file), "Showcase");
}

}  // namespace ondrix
