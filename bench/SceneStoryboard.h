#pragma once
// A UIKit storyboard of many small scenes, for the benchmarks and the tests of documents with many files: each
// scene a view controller of a class of its own, holding a label (its outlet) and a button whose action the
// controller answers, placed by five constraints. The converter makes one file of each scene.

#include <cstddef>
#include <cstdio>
#include <string>

namespace bench {

// The identifiers of scene `index`, with the part that tells what each names: "s12-vc", "s12-lb", …
inline std::string sceneID(std::size_t index, const char* part)
{
    return "s" + std::to_string(index) + "-" + part;
}

inline std::string sceneXML(std::size_t index)
{
    const std::string number = std::to_string(index + 1);
    char padded[16];
    std::snprintf(padded, sizeof padded, "%04zu", index + 1);
    const std::string controller = sceneID(index, "vc"), view = sceneID(index, "vw"), label = sceneID(index, "lb"),
                      button = sceneID(index, "bt"), guide = sceneID(index, "sa");
    const auto constraint = [&](const char* part) { return sceneID(index, part); };
    std::string xml;
    xml.reserve(3400);
    xml += "        <!--Scene " + number + "-->\n";
    xml += "        <scene sceneID=\"" + sceneID(index, "sc") + "\">\n";
    xml += "            <objects>\n";
    xml += "                <viewController id=\"" + controller + "\" customClass=\"Scene" + padded +
           "ViewController\" customModule=\"Scenes\" customModuleProvider=\"target\" sceneMemberID=\"viewController\">\n";
    xml += "                    <view key=\"view\" contentMode=\"scaleToFill\" id=\"" + view + "\">\n";
    xml += "                        <rect key=\"frame\" x=\"0.0\" y=\"0.0\" width=\"375\" height=\"667\"/>\n";
    xml += "                        <autoresizingMask key=\"autoresizingMask\" widthSizable=\"YES\" heightSizable=\"YES\"/>\n";
    xml += "                        <subviews>\n";
    xml += "                            <label opaque=\"NO\" userInteractionEnabled=\"NO\" contentMode=\"left\" "
           "horizontalHuggingPriority=\"251\" verticalHuggingPriority=\"251\" text=\"Scene " + number +
           "\" textAlignment=\"natural\" lineBreakMode=\"tailTruncation\" baselineAdjustment=\"alignBaselines\" "
           "adjustsFontSizeToFit=\"NO\" translatesAutoresizingMaskIntoConstraints=\"NO\" id=\"" + label + "\">\n";
    xml += "                                <rect key=\"frame\" x=\"20\" y=\"64\" width=\"335\" height=\"21\"/>\n";
    xml += "                                <fontDescription key=\"fontDescription\" type=\"system\" pointSize=\"17\"/>\n";
    xml += "                                <nil key=\"textColor\"/>\n";
    xml += "                                <nil key=\"highlightedColor\"/>\n";
    xml += "                            </label>\n";
    xml += "                            <button opaque=\"NO\" contentMode=\"scaleToFill\" contentHorizontalAlignment=\"center\" "
           "contentVerticalAlignment=\"center\" buttonType=\"system\" lineBreakMode=\"middleTruncation\" "
           "translatesAutoresizingMaskIntoConstraints=\"NO\" id=\"" + button + "\">\n";
    xml += "                                <rect key=\"frame\" x=\"164\" y=\"105\" width=\"47\" height=\"30\"/>\n";
    xml += "                                <state key=\"normal\" title=\"Next " + number + "\"/>\n";
    xml += "                                <connections>\n";
    xml += "                                    <action selector=\"nextTapped:\" destination=\"" + controller +
           "\" eventType=\"touchUpInside\" id=\"" + sceneID(index, "ac") + "\"/>\n";
    xml += "                                </connections>\n";
    xml += "                            </button>\n";
    xml += "                        </subviews>\n";
    xml += "                        <viewLayoutGuide key=\"safeArea\" id=\"" + guide + "\"/>\n";
    xml += "                        <color key=\"backgroundColor\" systemColor=\"systemBackgroundColor\"/>\n";
    xml += "                        <constraints>\n";
    xml += "                            <constraint firstItem=\"" + label + "\" firstAttribute=\"leading\" secondItem=\"" +
           view + "\" secondAttribute=\"leading\" constant=\"20\" id=\"" + constraint("c1") + "\"/>\n";
    xml += "                            <constraint firstAttribute=\"trailing\" secondItem=\"" + label +
           "\" secondAttribute=\"trailing\" constant=\"20\" id=\"" + constraint("c2") + "\"/>\n";
    xml += "                            <constraint firstItem=\"" + label + "\" firstAttribute=\"top\" secondItem=\"" + view +
           "\" secondAttribute=\"top\" constant=\"64\" id=\"" + constraint("c3") + "\"/>\n";
    xml += "                            <constraint firstItem=\"" + button + "\" firstAttribute=\"top\" secondItem=\"" + label +
           "\" secondAttribute=\"bottom\" constant=\"20\" id=\"" + constraint("c4") + "\"/>\n";
    xml += "                            <constraint firstItem=\"" + button + "\" firstAttribute=\"centerX\" secondItem=\"" +
           view + "\" secondAttribute=\"centerX\" id=\"" + constraint("c5") + "\"/>\n";
    xml += "                        </constraints>\n";
    xml += "                    </view>\n";
    xml += "                    <connections>\n";
    xml += "                        <outlet property=\"titleLabel\" destination=\"" + label + "\" id=\"" +
           sceneID(index, "ol") + "\"/>\n";
    xml += "                    </connections>\n";
    xml += "                </viewController>\n";
    xml += "                <placeholder placeholderIdentifier=\"IBFirstResponder\" id=\"" + sceneID(index, "fr") +
           "\" userLabel=\"First Responder\" sceneMemberID=\"firstResponder\"/>\n";
    xml += "            </objects>\n";
    xml += "            <point key=\"canvasLocation\" x=\"" + std::to_string(400 * (index % 25)) + "\" y=\"" +
           std::to_string(800 * (index / 25)) + "\"/>\n";
    xml += "        </scene>\n";
    return xml;
}

// The storyboard of `scenes` scenes, the first one the initial view controller.
inline std::string sceneStoryboard(std::size_t scenes)
{
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<document type=\"com.apple.InterfaceBuilder3.CocoaTouch.Storyboard.XIB\" version=\"3.0\" toolsVersion=\"21701\" "
        "targetRuntime=\"iOS.CocoaTouch\" propertyAccessControl=\"none\" useAutolayout=\"YES\" useTraitCollections=\"YES\" "
        "useSafeAreas=\"YES\" colorMatched=\"YES\" initialViewController=\"" + sceneID(0, "vc") + "\">\n"
        "    <device id=\"retina6_1\" orientation=\"portrait\" appearance=\"light\"/>\n"
        "    <dependencies>\n"
        "        <deployment identifier=\"iOS\"/>\n"
        "        <plugIn identifier=\"com.apple.InterfaceBuilder.IBCocoaTouchPlugin\" version=\"21678\"/>\n"
        "        <capability name=\"Safe area layout guides\" minToolsVersion=\"9.0\"/>\n"
        "        <capability name=\"System colors in document resources\" minToolsVersion=\"11.0\"/>\n"
        "        <capability name=\"documents saved in the Xcode 8 format\" minToolsVersion=\"8.0\"/>\n"
        "    </dependencies>\n"
        "    <scenes>\n";
    xml.reserve(scenes * 3400 + 1024);
    for (std::size_t index = 0; index < scenes; ++index) xml += sceneXML(index);
    xml += "    </scenes>\n"
           "    <resources>\n"
           "        <systemColor name=\"systemBackgroundColor\">\n"
           "            <color white=\"1\" alpha=\"1\" colorSpace=\"custom\" customColorSpace=\"genericGamma22GrayColorSpace\"/>\n"
           "        </systemColor>\n"
           "    </resources>\n"
           "</document>\n";
    return xml;
}

}  // namespace bench
