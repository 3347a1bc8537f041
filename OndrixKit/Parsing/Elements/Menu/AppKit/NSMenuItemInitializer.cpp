/*
 * Builds the expression that creates a menu item. The item's first connected action is turned into
 * a selector expression with the help of a table of standard menu actions, and the result is
 * cached in the initializer. A selector missing from the table is still written, but is also
 * reported on the item. The final expression then depends on the separator flag, on which of the
 * two titles is present, and on whether the key equivalent may be encoded.
 */
#include "OndrixKit/Parsing/Elements/Menu/AppKit/NSMenuItemInitializer.h"

#include "OndrixKit/Parsing/Elements/Connections/ActionProperty.h"
#include "OndrixKit/Parsing/Elements/Connections/ConnectionsElement.h"
#include "OndrixKit/Parsing/Elements/Menu/AppKit/MenuItemElement.h"
#include "OndrixKit/Parsing/Properties/Primitive/BoolProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/StringProperty.h"
#include "OndrixKit/Parsing/Properties/Primitive/StringTextProperty.h"

#include <algorithm>
#include <initializer_list>

namespace ondrix {

namespace {

// One row of the standard menu actions: its selectors, the class of their #selector and the method
// name; an empty method is the selector without its colons, an empty class a plain string selector.
struct ActionRow {
    // Selectors are matched as whole strings, so each one has to keep its trailing colon.
    std::initializer_list<std::string_view> selectors;
    std::string_view className;
    // Needed only where the method name differs from the selector: "saveDocument:" has "save" here
    // and gives #selector(NSDocument.save(_:)).
    std::string_view method = {};
};

// Rows are tested in order; the first row holding the selector decides.
const ActionRow actionRows[] = {
    {{"undo:", "redo:"}, {}},
    {{"toggleSourceList:", "toggleSidebar:"}, "NSSplitViewController", "toggleSidebar"},
    {{"orderFrontStandardAboutPanel:", "hideOtherApplications:", "unhideAllApplications:", "terminate:", "hide:",
      "orderFrontColorPanel:", "arrangeInFront:", "showHelp:"},
     "NSApplication"},
    {{"newDocument:", "openDocument:", "clearRecentDocuments:"}, "NSDocumentController"},
    {{"performClose:"}, "NSWindow"},
    {{"saveDocument:"}, "NSDocument", "save"},
    {{"saveDocumentAs:"}, "NSDocument", "saveAs"},
    {{"revertDocumentToSaved:"}, "NSDocument", "revertToSaved"},
    {{"runPageLayout:", "printDocument:"}, "NSDocument"},
    {{"print:"}, "NSView", "printView"},
    {{"cut:", "copy:", "paste:", "delete:", "selectAll:", "showGuessPanel:", "checkSpelling:", "underline:",
      "unscript:", "superscript:", "subscript:", "copyFont:", "pasteFont:", "alignLeft:", "alignCenter:",
      "alignRight:", "toggleRuler:", "copyRuler:", "pasteRuler:", "changeFont:"},
     "NSText"},
    {{"pasteAsPlainText:", "performFindPanelAction:", "toggleContinuousSpellChecking:", "toggleGrammarChecking:",
      "toggleAutomaticSpellingCorrection:", "orderFrontSubstitutionsPanel:", "toggleSmartInsertDelete:",
      "toggleAutomaticQuoteSubstitution:", "toggleAutomaticDashSubstitution:", "toggleAutomaticLinkDetection:",
      "toggleAutomaticDataDetection:", "toggleAutomaticTextReplacement:", "startSpeaking:", "stopSpeaking:",
      "useStandardKerning:", "turnOffKerning:", "tightenKerning:", "loosenKerning:", "useStandardLigatures:",
      "turnOffLigatures:", "useAllLigatures:", "raiseBaseline:", "lowerBaseline:", "alignJustified:"},
     "NSTextView"},
    {{"centerSelectionInVisibleArea:", "uppercaseWord:", "lowercaseWord:", "capitalizeWord:",
      "makeBaseWritingDirectionNatural:", "makeBaseWritingDirectionLeftToRight:",
      "makeBaseWritingDirectionRightToLeft:", "makeTextWritingDirectionNatural:",
      "makeTextWritingDirectionLeftToRight:", "makeTextWritingDirectionRightToLeft:"},
     "NSResponder"},
    {{"toggleToolbarShown:", "runToolbarCustomizationPalette:", "performMiniaturize:", "performZoom:",
      "toggleFullScreen:"},
     "NSWindow"},
    {{"orderFrontFontPanel:", "addFontTrait:", "modifyFont:"}, "NSFontManager"},
};

// Strips colons from both ends only: "cut:" gives "cut", while "a:b:" would give "a:b". Empty text
// or text made up of colons gives an empty string.
std::string trimmedOfColons(std::string_view selector)
{
    const auto first = selector.find_first_not_of(':');
    if (first == std::string_view::npos)
        return {};
    return std::string(selector.substr(first, selector.find_last_not_of(':') - first + 1));
}

// The file its errors name; kept from where it was first written so that messages stay the same.
constexpr std::string_view initializerFile = "OndrixKit/Parsing/Encoding/Initializers/Concrete/NSMenuItemInitializer";

}  // namespace

// Scans the rows for an exact match. The result has three meanings that callers must keep apart:
// no value for an unknown selector, a value with an empty class for a standard action that stays a
// string selector, and a value with a class for a #selector. For example, "toggleSourceList:"
// gives NSSplitViewController and toggleSidebar, and "cut:" gives NSText and cut.
std::optional<StandardMenuAction> standardMenuAction(std::string_view selector)
{
    for (const ActionRow& row : actionRows) {
        if (std::find(row.selectors.begin(), row.selectors.end(), selector) == row.selectors.end())
            continue;
        if (row.className.empty())
            return StandardMenuAction{};
        // The class name can stay a view because it points at a literal in the table, but the
        // method is an owned string since it may have just been built from the selector.
        return StandardMenuAction{row.className, row.method.empty() ? trimmedOfColons(selector) : std::string(row.method)};
    }
    return std::nullopt;
}

NSMenuItemInitializer::NSMenuItemInitializer(std::shared_ptr<MenuItemElement> element, const EncodingContext& context,
                                             std::shared_ptr<Property> keyEquivalent,
                                             std::shared_ptr<BoolProperty> isSeparatorItem,
                                             std::shared_ptr<StringProperty> title,
                                             std::shared_ptr<StringTextProperty> stringTitle)
    : EncodingInitializer(std::move(element), context), keyEquivalent_(std::move(keyEquivalent)),
      isSeparatorItem_(std::move(isSeparatorItem)), title_(std::move(title)), stringTitle_(std::move(stringTitle))
{
}

// Looks the selector up and picks one of three outcomes. "copy:" becomes
// #selector(NSText.copy(_:)), "undo:" becomes Selector("undo:") without a report, and a selector
// outside the table becomes the same string form with a report. The "(_:)" in the pattern is
// fixed, so a method in the table must take exactly one unlabelled argument.
SourceCode NSMenuItemInitializer::actionCode(const std::string& selector) const
{
    const auto stringSelector =
        SourceCode::expand("[*]([*])", {SourceCode::systemClassName("Selector"), SourceCode::stringValue(selector)});
    const auto action = standardMenuAction(selector);
    if (action && !action->className.empty())
        return SourceCode::expand("#selector([*].[*](_:))", {SourceCode::systemClassName(std::string(action->className)),
                                                             SourceCode::methodName(action->method)});
    // A match without a class is a known action, so it has to return before the error handling
    // below.
    if (action)
        return stringSelector;

    // Generating a document again must not repeat the report.
    const OndrixError::Kind kind = OndrixError::Kind::UnexpectedValue{"selector", selector};
    const auto item = elementAs<MenuItemElement>();
    const auto& recorded = item->processingErrors();
    // The cache lives in the initializer but the errors live on the item, so a second initializer
    // for the same item gets here again. An earlier report is recognised by its file, line and
    // message text.
    const bool isRecorded = std::any_of(recorded.begin(), recorded.end(), [&kind](const OndrixError& each) {
        return each.file() == initializerFile && each.line() == 127 && each.kind().message() == kind.message();
    });
    // The file and line passed here have to equal those tested above; if only one place changes,
    // the check no longer finds the earlier report and each new initializer adds another.
    if (!isRecorded)
        item->addProcessingError(kind, std::string(initializerFile), 127);
    return stringSelector;
}

// Gives nil for an item without connections or actions. Only the first action is used, because the
// creation call has room for one. The nil result is not cached, so an action connected later is
// still picked up.
SourceCode NSMenuItemInitializer::action() const
{
    const auto& connections = elementAs<MenuItemElement>()->connections();
    if (!connections || connections->actions().empty())
        return SourceCode::nil();
    // The cache member is mutable so that this const method can fill it. A value set from outside
    // beforehand is used as it is, which skips both the lookup and the report.
    if (!generatedActionSourceCode_)
        generatedActionSourceCode_ = actionCode(connections->actions().front()->selector());
    return *generatedActionSourceCode_;
}

// Tests the forms in a fixed order: separator, titled item, plain creation. A true separator flag
// therefore wins over any title, and the action and key equivalent are then left out of the
// expression.
SourceIdentityPtr NSMenuItemInitializer::id() const
{
    // The action is worked out first so that a separator's unknown selector is still reported.
    const auto actionCode = action();
    const auto [name, isCustom] = className();
    const auto nameCode = isCustom ? SourceCode::className(name) : SourceCode::systemClassName(name);
    // The flag must be present and true; an explicit false continues to the titled forms. The node
    // ID is that of the flag, since the flag is what produced this expression.
    if (isSeparatorItem_ && isSeparatorItem_->boolValue())
        return SourceIdentity::make(isSeparatorItem_->nodeID(),
                                    SourceCode::expand("[*].[*]()", {nameCode, SourceCode::methodName("separator")}));

    // The expression is tagged with the node of whichever title supplies the text. The attribute
    // title wins over the "string" child when both are set.
    std::string titleNode;
    SourceCode titleCode;
    if (title_) {
        titleNode = title_->nodeID();
        titleCode = title_->value(context());
    } else if (stringTitle_) {
        titleNode = stringTitle_->nodeID();
        titleCode = stringTitle_->value(context());
    } else {
        // Without a title, neither the action nor the key equivalent is passed on, although an
        // unknown selector has been reported by now.
        return ObjectInitializer::id();
    }
    // The call below has a keyEquivalent argument in every case, so a missing key or one without
    // the trait falls back to an empty literal.
    const bool hasKey = keyEquivalent_ && keyEquivalent_->traits().contains(PropertyTraits::isEncodableProperty);
    const auto keyEquivalent = hasKey ? keyEquivalent_->value(context()) : SourceCode::stringValue("");
    return SourceIdentity::make(std::move(titleNode),
                                SourceCode::expand("[*]([*]: [*], [*]: [*], [*]: [*])",
                                                   {nameCode, SourceCode::argumentLabel("title"), titleCode,
                                                    SourceCode::argumentLabel("action"), actionCode,
                                                    SourceCode::argumentLabel("keyEquivalent"), keyEquivalent}));
}

}  // namespace ondrix
