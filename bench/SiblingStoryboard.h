#pragma once
// A UIKit storyboard of one scene whose view holds many subviews side by side, each a small view
// placed by its frame: the converter names every one of them in one file.

#include <cstddef>
#include <string>

namespace bench {

inline std::string siblingStoryboard(std::size_t siblings)
{
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<document type=\"com.apple.InterfaceBuilder3.CocoaTouch.Storyboard.XIB\" version=\"3.0\" toolsVersion=\"21701\" "
        "targetRuntime=\"iOS.CocoaTouch\" propertyAccessControl=\"none\" useAutolayout=\"YES\" useTraitCollections=\"YES\" "
        "useSafeAreas=\"YES\" colorMatched=\"YES\" initialViewController=\"sib-vc\">\n"
        "    <device id=\"retina6_1\" orientation=\"portrait\" appearance=\"light\"/>\n"
        "    <dependencies>\n"
        "        <deployment identifier=\"iOS\"/>\n"
        "        <plugIn identifier=\"com.apple.InterfaceBuilder.IBCocoaTouchPlugin\" version=\"21678\"/>\n"
        "        <capability name=\"documents saved in the Xcode 8 format\" minToolsVersion=\"8.0\"/>\n"
        "    </dependencies>\n"
        "    <scenes>\n"
        "        <scene sceneID=\"sib-sc\">\n"
        "            <objects>\n"
        "                <viewController id=\"sib-vc\" customClass=\"SiblingsViewController\" customModule=\"Siblings\" "
        "customModuleProvider=\"target\" sceneMemberID=\"viewController\">\n"
        "                    <view key=\"view\" contentMode=\"scaleToFill\" id=\"sib-vw\">\n"
        "                        <rect key=\"frame\" x=\"0.0\" y=\"0.0\" width=\"375\" height=\"667\"/>\n"
        "                        <autoresizingMask key=\"autoresizingMask\" widthSizable=\"YES\" heightSizable=\"YES\"/>\n"
        "                        <subviews>\n";
    xml.reserve(xml.size() + siblings * 100 + 1024);
    for (std::size_t index = 0; index < siblings; ++index) {
        const std::string id = "v" + std::to_string(index);
        xml += "<view contentMode=\"scaleToFill\" id=\"" + id + "\"><rect key=\"frame\" x=\"" + std::to_string(index % 37) +
               "\" y=\"" + std::to_string(index % 61) + "\" width=\"8\" height=\"8\"/></view>\n";
    }
    xml += "                        </subviews>\n"
           "                    </view>\n"
           "                </viewController>\n"
           "                <placeholder placeholderIdentifier=\"IBFirstResponder\" id=\"sib-fr\" "
           "userLabel=\"First Responder\" sceneMemberID=\"firstResponder\"/>\n"
           "            </objects>\n"
           "        </scene>\n"
           "    </scenes>\n"
           "</document>\n";
    return xml;
}

}  // namespace bench
