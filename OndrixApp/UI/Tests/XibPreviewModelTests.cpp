#include "OndrixAppUI/Preview/Xib/XibPreviewModel.h"

#include "OndrixAppUI/Application.h"
#include "OndrixAppUI/Preview/ColorThemeDataSource.h"
#include "OndrixAppUI/Preview/Swift/SwiftPreviewModel.h"

#include "OndrixKit/Generation/EncodingSettings.h"
#include "OndrixKit/Generation/Generator/DocumentGeneration.h"

#include "OndrixKit/Parsing/Elements/Document/DocumentElement.h"
#include "OndrixKit/Parsing/Properties/Base/Property.h"

#include "AppKit/NSAttributedStringKeys.h"
#include "TestSupportGui/Grabs.h"
#include "vynFoundationTypes/QORTransformer.h"
#include "vynTextUI/QORSourceCodeScrollView.h"
#include "vynTextUI/QORSourceViewLayoutManagerDelegate.h"
#include "vynUIReusable/AppKit/Ladder/Make.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>

namespace ondrix {
namespace {

using Delegate = qo::QORSourceViewLayoutManagerDelegate;
using Status = XibPreviewStatus;

std::shared_ptr<XibPreviewModel> loaded(const std::string& text)
{
    auto model = PreviewModel::make<XibPreviewModel>();
    model->load(text, DocumentElement::make(qo::QORTransformer(Data(text)).transform()));
    return model;
}

NSInteger offsetOf(const std::string& text, const std::string& snippet, std::size_t from = 0)
{
    auto at = text.find(snippet, from);
    EXPECT_NE(at, std::string::npos) << snippet;
    return NSInteger(at);
}

const std::string selectionDocument = R"(<?xml version="1.0" encoding="UTF-8"?>
<document type="com.apple.InterfaceBuilder3.CocoaTouch.XIB" version="3.0" toolsVersion="21701" targetRuntime="iOS.CocoaTouch">
    <objects>
        <button title="OK"/>
        <view id="v">
            <rect key="frame" x="0.0" y="0.0" width="20" height="20"/>
        </view>
        <button title='OK' id="b2"/>
    </objects>
</document>
)";

TEST(XibPreviewModel, MapsASelectionToNodesAndACaretToTheAttributeUnderIt)
{
    auto model = loaded(selectionDocument);
    const std::string& text = model->string();
    const auto& objects = model->tree().node.node->nodes().at(0);
    ASSERT_EQ(objects->nodes().size(), 3u);
    const std::map<std::string, std::shared_ptr<qo::Node>> names{{"first", objects->nodes()[0]},
                                                                 {"view", objects->nodes()[1]},
                                                                 {"second", objects->nodes()[2]},
                                                                 {"rect", objects->nodes()[1]->nodes().at(0)}};
    const NSInteger first = offsetOf(text, "<button title=\"OK\"/>");
    const NSInteger second = offsetOf(text, "<button title='OK'");
    const NSInteger view = offsetOf(text, "<view");
    const NSInteger rect = offsetOf(text, "<rect");

    struct Case {
        const char* what;
        NSRange selection;
        std::vector<std::string> nodes;
        std::optional<std::string> attribute;
    };
    for (const auto& c : std::vector<Case>{
             {"caret in the value", {first + 16, 0}, {"first"}, "title"},
             {"caret on the blank before the name", {first + 7, 0}, {"first"}, "title"},
             {"caret on the name", {first + 9, 0}, {"first"}, "title"},
             {"caret just after the closing quote", {first + 18, 0}, {"first"}, std::nullopt},
             {"caret on the tag name", {first + 3, 0}, {"first"}, std::nullopt},
             {"single quotes", {second + 16, 0}, {"second"}, "title"},
             {"the attribute after", {second + 23, 0}, {"second"}, "id"},
             {"caret in the content", {rect - 2, 0}, {"view"}, std::nullopt},
             {"start tag to inside a child", {view + 3, rect + 10 - (view + 3)}, {"view"}, std::nullopt},
             {"two siblings and all between", {first + 3, second + 5 - (first + 3)}, {"first", "view", "second"}, std::nullopt},
             {"past the root's end tag", {first + 3, NSInteger(text.size()) - (first + 3)}, {"first"}, std::nullopt},
         }) {
        std::vector<std::shared_ptr<qo::Node>> expected;
        for (const auto& name : c.nodes)
            expected.push_back(names.at(name));
        auto nodes = model->nodes(c.selection);
        EXPECT_EQ(nodes, expected) << c.what;
        if (nodes.empty())
            continue;
        EXPECT_EQ(model->lookupAttribute(*nodes.front(), c.selection), c.attribute) << c.what;
    }
    EXPECT_EQ(model->lookupAttribute(*names.at("first"), {second + 16, 0}), std::nullopt) << "outside the start tag";

    auto unloaded = PreviewModel::make<XibPreviewModel>();
    EXPECT_TRUE(unloaded->nodes({0, 0}).empty());
    unloaded->rebuildAttributes();
    EXPECT_TRUE(unloaded->builder()->attributes().empty());
    EXPECT_TRUE(unloaded->builder()->customAttributesNormal().empty());
}

const std::string statusDocument = R"(<?xml version="1.0" encoding="UTF-8"?>
<document type="com.apple.InterfaceBuilder3.CocoaTouch.XIB" version="3.0" toolsVersion="21701" targetRuntime="iOS.CocoaTouch">
    <objects>
        <!--Views-->
        <view contentMode="scaleToFill" bogus="1" id="v">
            <rect key="frame" x="0.0" y="0.0" width="320" height="480"/>
            <color key="backgroundColor" white="1" alpha="1" colorSpace="custom" customColorSpace="genericGamma22GrayColorSpace"/>
            <bogusNode/>
            <subviews>
                <label text="A" id="l">
                    <rect key="frame" x="0.0" y="0.0" width="20" height="20"/>
                </label>
            </subviews>
        </view>
    </objects>
</document>
)";

template <class Values, class Match>
auto* firstOf(const Values& values, Match match)
{
    for (const auto& value : values)
        if (match(*value))
            return value.get();
    ADD_FAILURE() << "nothing matches";
    return static_cast<decltype(values.front().get())>(nullptr);
}

std::string tooltipOver(const XibPreviewBuilder& builder, const qo::QORTextRange& range)
{
    for (const auto& attribute : builder.attributes())
        if (attribute.range == range)
            if (const Any* tooltip = attribute.value.find(NSToolTipAttributeName))
                if (const std::string* text = tooltip->stringValue()) return *text;
    return "";
}

// The status fixture: the parse gives default, not-found and not-encodable attributes and comments; the test
// marks the rest on the parsed tree.
struct StatusFixture {
    std::shared_ptr<XibPreviewModel> model = loaded(statusDocument);

    StatusFixture()
    {
        const auto& document = *model->document();
        auto attribute = [](const Element& element, const char* name) {
            return firstOf(element.properties(), [&](const Property& p) { return p.attributeID() == name; });
        };
        auto elements = document.recursiveElements();
        auto tagged = [&](const char* tag) {
            return firstOf(elements, [&](const Element& e) { return e.node()->tag().name() == tag; });
        };
        Element* view = tagged("view");
        Element* label = tagged("label");
        Property* color = firstOf(view->properties(), [](const Property& p) { return p.node()->tag().name() == "color"; });

        using T = PropertyTraits;
        attribute(document, "version")->setTraits(T::isEncodableProperty | T::isDeprecatedProperty);
        attribute(document, "toolsVersion")->setTraits(T::isEncodableProperty | T::isSoftDeprecatedProperty);
        // Default beats deprecated; errors beat default.
        attribute(*view, "contentMode")->setTraits(T::isEncodableProperty | T::isDefaultProperty | T::isDeprecatedProperty);
        color->setTraits(T::isEncodableProperty | T::isDefaultProperty);
        color->addProcessingError(OndrixError::Kind::UnableToEncode{"UIColor", "x"}, __FILE__, __LINE__);
        label->setTraits(label->traits() | ElementTraits::isNotProcessible);
        model->rebuildAttributes();
    }
    const std::string& text() const { return model->string(); }
    std::string textOf(const qo::QORTextRange& range) const
    {
        return NSString(text()).substringWithRange({range.lowerBound, range.length()}).utf8();
    }
};

TEST(XibPreviewStatus, EveryStatusedRangeGetsItsCodeTooltipAndColour)
{
    StatusFixture f;
    XibPreviewBuilder& builder = *f.model->builder();
    const std::string& text = f.text();
    auto node = [&](const char* start, const char* end) {
        auto from = text.find(start);
        return text.substr(from, text.find(end, from) + std::strlen(end) - from);
    };
    const std::string colorNode = node("<color", "/>"), labelNode = node("<label", "</label>");
    // The identifier of the node that starts where the text does.
    auto id = [&](const std::string& nodeText) {
        const NSInteger at = offsetOf(text, nodeText);
        for (const auto& n : f.model->tree().node.node->allNodes())
            if (n->locationStart().start == at)
                return n->nodeID();
        return std::string();
    };

    struct Case {
        std::string text;
        Status status;
        std::string tooltip;
    };
    const std::vector<Case> expected{
        {R"(<?xml version="1.0" encoding="UTF-8"?>)", Status::generic, "XML Declaration."},
        {R"(type="com.apple.InterfaceBuilder3.CocoaTouch.XIB")", Status::notEncodable, R"(Not encodable attribute "type".)"},
        {R"(version="3.0")", Status::deprecated, R"(Deprecated attribute "version".)"},
        {R"(toolsVersion="21701")", Status::deprecated, R"(Deprecated attribute "toolsVersion".)"},
        {R"(targetRuntime="iOS.CocoaTouch")", Status::notEncodable, R"(Not encodable attribute "targetRuntime".)"},
        {"<!--Views-->", Status::generic, "XML Comment."},
        {R"(contentMode="scaleToFill")", Status::default_, R"(Default attribute "contentMode".)"},
        {R"(bogus="1")", Status::notFound, R"(Document property for attribute "bogus" is not found.)"},
        {R"(id="v")", Status::notEncodable, R"(Not encodable attribute "id".)"},
        {colorNode, Status::hasErrors, "Node \"" + id(colorNode) + "\" has code generation errors."},
        {"<bogusNode/>", Status::notFound, "Document property for node \"" + id("<bogusNode/>") + "\" is not found."},
        // One mark for the whole element; nothing inside it is visited.
        {labelNode, Status::notProcessible, "Node \"" + id(labelNode) + "\" is not processible."},
    };

    const auto& normal = builder.customAttributesNormal();
    const auto& highlighted = builder.customAttributesHighlighted();
    ASSERT_EQ(normal.size(), expected.size());
    ASSERT_EQ(highlighted.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const Case& c = expected[i];
        EXPECT_EQ(f.textOf(normal[i].range), c.text);
        EXPECT_EQ(highlighted[i].range, normal[i].range);
        EXPECT_EQ(normal[i].value, NSAttributedString::Attributes({{Delegate::normalMarkKey, Any(int(c.status))}})) << c.text;
        EXPECT_EQ(highlighted[i].value, NSAttributedString::Attributes({{Delegate::highlightedMarkKey, Any(int(c.status))}}))
            << c.text;
        EXPECT_EQ(tooltipOver(builder, normal[i].range), c.tooltip);
    }
    auto firstTooltip = std::find_if(builder.attributes().begin(), builder.attributes().end(),
                                     [](const auto& a) { return a.value.contains(NSToolTipAttributeName); });
    ASSERT_NE(firstTooltip, builder.attributes().end());
    EXPECT_EQ(firstTooltip->range, normal.front().range) << "the declaration comes first";

    // Own tags: an element without attributes, one whose attributes are all left out, one with a normal one.
    auto tagTooltip = [&](const char* tag) {
        auto at = NSInteger(text.find(tag)) + 1;
        return tooltipOver(builder, qo::QORTextRange(qo::QORTextMode::utf16, at, at + NSInteger(std::strlen(tag)) - 1));
    };
    EXPECT_TRUE(tagTooltip("<subviews").ends_with(" has a valid attributes.")) << tagTooltip("<subviews");
    EXPECT_TRUE(tagTooltip("<view").ends_with(" has no valid attributes.")) << tagTooltip("<view");
    EXPECT_TRUE(tagTooltip("<rect").ends_with(" has a valid attributes.")) << tagTooltip("<rect");
    EXPECT_EQ(tagTooltip("<view"), "Node \"" + id(node("<view", "</view>")) + "\" has no valid attributes.");

    const auto label = normal.back().range;
    for (const auto& attribute : builder.attributes())
        if (attribute.value.contains(NSToolTipAttributeName) && attribute.range.lowerBound >= label.lowerBound &&
            attribute.range.upperBound <= label.upperBound) {
            EXPECT_EQ(attribute.range, label) << "a tooltip inside the not-processible element: " << f.textOf(attribute.range);
        }
}

NSColor::Ptr components(const NSColor::Ptr& color) { return color->colorUsingType(NSColor::ColorType::componentBased); }

TEST(XibPreviewStatus, MarksAreDrawnInTheirStatusColours)
{
    XibPreviewBuilder builder(PreviewModel::make<XibPreviewModel>()->colorTheme(), "");
    struct Case {
        Status status;
        NSColor::Ptr system;
        CGFloat alpha;
        bool underlined;
    };
    for (const auto& c : std::vector<Case>{
             {Status::generic, NSColor::systemGreenColor(), 0.33, false},
             {Status::default_, NSColor::systemBlueColor(), 0.35, true},
             {Status::deprecated, NSColor::systemRedColor(), 0.35, true},
             {Status::notFound, NSColor::systemPinkColor(), 0.35, true},
             {Status::hasErrors, NSColor::systemYellowColor(), 0.35, true},
             {Status::notEncodable, NSColor::systemGrayColor(), 0.33, false},
             {Status::notProcessible, NSColor::systemPurpleColor(), 0.35, false},
         }) {
        const Any code(int(c.status));
        auto background = builder.backgroundColorForAttributeWithName(Delegate::highlightedMarkKey, code).as<NSColor::Ptr>();
        ASSERT_TRUE(background) << int(c.status);
        EXPECT_TRUE(components(*background)->isEqual(*components(c.system->colorWithAlphaComponent(c.alpha)))) << int(c.status);
        EXPECT_TRUE(builder.backgroundColorForAttributeWithName(Delegate::normalMarkKey, code).isNull());

        Any style = builder.underlineStyleForAttributeWithName(Delegate::normalMarkKey, code);
        Any color = builder.underlineColorForAttributeWithName(Delegate::normalMarkKey, code);
        EXPECT_EQ(!style.isNull(), c.underlined) << int(c.status);
        EXPECT_EQ(!color.isNull(), c.underlined) << int(c.status);
        if (c.underlined) {
            EXPECT_EQ(style, Any(NSInteger(17)));
            EXPECT_TRUE(components(*color.as<NSColor::Ptr>())->isEqual(*components(c.system->colorWithAlphaComponent(0.75))));
        }
        EXPECT_TRUE(builder.underlineStyleForAttributeWithName(Delegate::highlightedMarkKey, code).isNull());
    }
    for (const Any& value : {Any(7), Any(-1), Any(std::string("1")), Any()}) {
        EXPECT_TRUE(builder.backgroundColorForAttributeWithName(Delegate::highlightedMarkKey, value).isNull());
        EXPECT_TRUE(builder.underlineStyleForAttributeWithName(Delegate::normalMarkKey, value).isNull());
        EXPECT_TRUE(builder.underlineColorForAttributeWithName(Delegate::normalMarkKey, value).isNull());
    }
    EXPECT_TRUE(builder.backgroundColorForAttributeWithName("other", Any(1)).isNull());
}

TEST(XibPreviewStatus, LeftOutTokensAreDimmedAndUsedOnesKeepTheThemesColours)
{
    StatusFixture f;
    XibPreviewBuilder& builder = *f.model->builder();
    auto foregroundAt = [&](const std::string& snippet) -> std::pair<NSColor::Ptr, bool> {
        NSInteger at = offsetOf(f.text(), snippet);
        for (const auto& attribute : builder.attributes())
            if (attribute.range.lowerBound == at)
                if (const Any* color = attribute.value.find(NSForegroundColorAttributeName))
                    return {*color->as<NSColor::Ptr>(), attribute.value.contains(NSFontAttributeName)};
        ADD_FAILURE() << snippet;
        return {nullptr, false};
    };
    const auto& theme = *f.model->colorTheme();
    using E = qo::ColorTheme::SyntaxElement;
    auto hsba = [](const NSColor::Ptr& color) {
        std::array<CGFloat, 4> v{};
        components(color)->colorUsingColorSpace(NSColorSpace::sRGBColorSpace())->getHue(v[0], v[1], v[2], v[3]);
        return v;
    };

    auto [dimmed, dimmedHasFont] = foregroundAt("bogus");
    auto own = hsba(theme.color(E::xmlAttName).light());
    auto shown = hsba(dimmed);
    EXPECT_NEAR(shown[1], own[1] * 0.65, 1e-6) << "saturation";
    EXPECT_NEAR(shown[2], own[2], 1e-6) << "brightness";
    EXPECT_NEAR(shown[3], 0.45, 1e-6) << "alpha";
    EXPECT_FALSE(dimmedHasFont);

    auto [tagName, tagHasFont] = foregroundAt("view contentMode");
    EXPECT_NEAR(hsba(tagName)[3], 0.45, 1e-6);
    EXPECT_TRUE(tagHasFont) << "tag names keep the theme's font";

    auto [used, usedHasFont] = foregroundAt("text=\"A\"");
    EXPECT_NE(hsba(used)[3], 1.0) << "inside the not-processible label";
    auto [normal, normalHasFont] = foregroundAt("key=\"frame\" x=\"0.0\" y=\"0.0\" width=\"320\"");
    EXPECT_TRUE(components(normal)->isEqual(*components(theme.color(E::xmlAttName).light())));
    EXPECT_FALSE(normalHasFont);
}

// A source-code view showing what a model built, shown in a host view of its own size.
class PreviewSource : public qo::QORSourceCodeScrollView {
public:
    std::vector<qo::TextStringAttribute> attributes, customAttributes;

protected:
    std::vector<qo::TextStringAttribute> qor_getAttributes() override { return attributes; }
    std::vector<qo::TextStringAttribute> qor_getCustomAttributes() override { return customAttributes; }
};

// Widgets need the application, made on first use.
struct WithApplication {
    WithApplication() { NSApplication::sharedApplication<Application>(); }
};

struct HostedPreview : WithApplication {
    HostedPreview(const std::shared_ptr<qo::ColorTheme>& theme, const std::string& text, CGSize size)
        : host(CGRect(CGPoint(), size))
    {
        auto made = qo::make<PreviewSource>();
        view = made.get();
        view->setTranslatesAutoresizingMaskIntoConstraints(true);
        view->setFrame(CGRect(CGPoint(), size));
        view->qor_setTheme(std::make_shared<ColorThemeDataSource>(theme));
        view->qor_setText(NSString(text));
        host.show();
        detached = std::move(made);
    }
    QImage attachAndGrab(const char* fileName)
    {
        host.addSubview(detached.release());
        host.layoutSubtreeIfNeeded();
        return testsupport::grabToArtifact(host, fileName, QImage::Format_ARGB32);
    }
    // The glyphs' box in the grab; the view shows its first lines.
    QRect boxOf(NSRange range)
    {
        auto& textView = *view->qor_textView();
        CGPoint origin = textView.textContainerOrigin();
        CGRect box = textView.layoutManager()->boundingRectForGlyphRange(range, *textView.textContainer());
        return QRect(int(box.minX() + origin.x), int(box.minY() + origin.y), int(box.size.width), int(box.size.height));
    }
    // The background under the glyphs, at their box's corner.
    QColor pixelUnder(const QImage& image, NSRange range) { return image.pixelColor(boxOf(range).topLeft() + QPoint(1, 1)); }
    // The glyphs' own colour: the pixel of their box farthest from the background.
    QColor inkUnder(const QImage& image, NSRange range)
    {
        const QRect box = boxOf(range).intersected(image.rect());
        const QColor background = pixelUnder(image, range);
        QColor ink = background;
        int farthest = 0;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x) {
                QColor seen = image.pixelColor(x, y);
                int distance = std::abs(seen.red() - background.red()) + std::abs(seen.green() - background.green()) +
                               std::abs(seen.blue() - background.blue());
                if (distance > farthest) {
                    farthest = distance;
                    ink = seen;
                }
            }
        return ink;
    }

    qo::QORSourceViewLayoutManagerDelegate delegate;
    NSView host;
    PreviewSource* view;
    std::unique_ptr<PreviewSource> detached;
};

TEST(XibPreviewStatus, TheColouringInASourceView)
{
    StatusFixture f;
    auto builder = f.model->builder();
    for (bool highlighted : {true, false}) {
        HostedPreview preview(f.model->colorTheme(), f.text(), {900, 300});
        preview.view->attributes = builder->attributes();
        preview.view->customAttributes =
            highlighted ? builder->customAttributesHighlighted() : builder->customAttributesNormal();
        preview.delegate.setDataSource(builder.get());
        preview.delegate.reload();
        preview.view->qor_textView()->layoutManager()->setDelegate(&preview.delegate);
        QImage image = preview.attachAndGrab(highlighted ? "xml-preview-status-backgrounds.png" : "xml-preview-status-underlines.png");

        // Above the "=" of the not-found attribute: a translucent pink background, or the text's own.
        QColor bogus = preview.pixelUnder(image, {offsetOf(f.text(), "bogus=") + 5, 1});
        QColor plain = preview.pixelUnder(image, {offsetOf(f.text(), "<objects") - 2, 1});
        if (highlighted)
            EXPECT_NE(bogus, plain);
        else
            EXPECT_EQ(bogus, plain);
    }
}

TEST(SwiftPreviewModel, TheColouringInASourceView)
{
    StatusFixture f;
    const EncodingSettings settings("Author", "Company", "Project", Date(0), "en_GB", "Europe/London");
    auto files = generateFiles({Data(f.text()), f.model->document()}, settings).files;
    ASSERT_FALSE(files.empty());
    auto model = PreviewModel::make<SwiftPreviewModel>();
    model->load(files.front().contents());
    HostedPreview preview(model->colorTheme(), model->code().string(), {700, 420});
    preview.view->attributes = model->buildAttributes();
    QImage image = preview.attachAndGrab("swift-preview-colouring.png");
    const std::string& code = model->code().string();
    const QColor keyword = preview.inkUnder(image, {NSInteger(code.find("import")), 6});
    EXPECT_NE(keyword, preview.pixelUnder(image, {0, 1})) << "the keyword is drawn";
    EXPECT_NE(keyword, preview.inkUnder(image, {0, 2})) << "in another colour than the comment";
}

}  // namespace
}  // namespace ondrix
