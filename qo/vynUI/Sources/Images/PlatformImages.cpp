/*
 * Gives the CarbonIcon and SystemImage cases their text, type codes and AppKit names from tables
 * indexed by the case's number. Going from a case to its data is a plain index with mValue; going
 * from text to a case uses a hash map built from the name table on first use. The tables of one
 * class and its Value numbers share one order, so a case that is added, removed or moved must
 * change at the same position in all of them. The maps and the case arrays are built once and only
 * read afterwards.
 */
#include "vynUI/Images/PlatformImages.h"

#include "AppKit/NSImageNames.h"
#include "Foundation/NSHFSFileTypes.h"

#include <unordered_map>
#include <utility>

namespace qo {

namespace {

// Four bytes, the first the most significant, as a signed value.
constexpr std::int32_t code(const char (&bytes)[5])
{
    // The step through uint8_t matters where char is signed: 0xC4 would be negative there, and
    // widening it directly would fill the higher bits and overwrite the other bytes in the OR. The
    // shifts are unsigned so that a high first byte cannot overflow a signed int. "caut" has the
    // bytes 63 61 75 74 and gives 0x63617574; "\xC4hlp" gives 0xC4686C70, which is -999789456 as a
    // signed value. The parameter type demands four characters plus the closing null, so a literal
    // of another length does not compile.
    return std::int32_t(std::uint32_t(std::uint8_t(bytes[0])) << 24 | std::uint32_t(std::uint8_t(bytes[1])) << 16 |
                        std::uint32_t(std::uint8_t(bytes[2])) << 8 | std::uint32_t(std::uint8_t(bytes[3])));
}

// Entry i here, entry i of carbonCodes and the case numbered i belong together: entry 1 is
// alertCaution and its code is "caut". The two tables break their rows at different places, so
// count entries, not rows, when inserting. One entry more than count does not compile, but one
// fewer does, and leaves an empty name at the end. The texts are compared exactly, capitals
// included, so respelling one changes which raw values are accepted.
constexpr std::string_view carbonNames[CarbonIcon::count] = {
    "aFPServer", "alertCaution", "alertCautionBadge", "alertNote", "alertStop", "aliasBadge", "appearanceFolder",
    "appleExtrasFolder", "appleLogo", "appleMenu", "appleMenuFolder", "appleScriptBadge", "appleTalk",
    "appleTalkZone", "applicationSupportFolder", "applicationsFolder", "assistantsFolder", "backwardArrow",
    "burning", "clipboard", "clippingPictureType", "clippingSoundType", "clippingTextType", "clippingUnknownType",
    "colorSyncFolder", "computer", "connectTo", "contextualMenuItemsFolder", "controlPanelDisabledFolder",
    "controlPanelFolder", "controlStripModulesFolder", "deleteAlias", "desktop", "documentsFolder", "dropFolder",
    "ejectMedia", "extensionsDisabledFolder", "extensionsFolder", "fTPServer", "favoriteItems", "favoritesFolder",
    "finder", "fontSuitcase", "fontsFolder", "forwardArrow", "fullTrash", "genericApplication", "genericCDROM",
    "genericComponent", "genericControlPanel", "genericControlStripModule", "genericDeskAccessory",
    "genericDocument", "genericEditionFile", "genericExtension", "genericFileServer", "genericFloppy",
    "genericFolder", "genericFont", "genericFontScaler", "genericHardDisk", "genericIDisk", "genericMoverObject",
    "genericNetwork", "genericPCCard", "genericPreferences", "genericQueryDocument", "genericRAMDisk",
    "genericRemovableMedia", "genericSharedLibary", "genericStationery", "genericSuitcase", "genericURL",
    "genericWORM", "genericWindow", "grid", "group", "guestUser", "hTTPServer", "help", "helpFolder",
    "iPFileServer", "internationResources", "internationalResources", "internetFolder",
    "internetLocationAppleShare", "internetLocationAppleTalkZone", "internetLocationFTP", "internetLocationFile",
    "internetLocationGeneric", "internetLocationHTTP", "internetLocationMail", "internetLocationNSLNeighborhood",
    "internetLocationNews", "internetPlugInFolder", "internetSearchSitesFolder", "keepArranged", "keyboardLayout",
    "localesFolder", "locked", "lockedBadge", "macOSReadMeFolder", "mountedBadge", "mountedFolder", "noFiles",
    "noFolder", "noWrite", "openFolder", "ownedFolder", "owner", "preferencesFolder", "printMonitorFolder",
    "printerDescriptionFolder", "printerDriverFolder", "privateFolder", "protectedApplicationFolder",
    "protectedSystemFolder", "publicFolder", "questionMark", "recentApplicationsFolder", "recentDocumentsFolder",
    "recentItems", "recentServersFolder", "rightContainerArrow", "scriptingAdditionsFolder", "scriptsFolder",
    "sharedBadge", "sharedFolder", "sharedLibrariesFolder", "sharingPrivsNotApplicable", "sharingPrivsReadOnly",
    "sharingPrivsReadWrite", "sharingPrivsUnknown", "sharingPrivsWritable", "shortcut",
    "shutdownItemsDisabledFolder", "shutdownItemsFolder", "sortAscending", "sortDescending", "soundFile",
    "speakableItemsFo", "startupItemsDisabledFolder", "startupItemsFolder", "systemExtensionDisabledFolder",
    "systemFolder", "systemSuitcase", "textEncodingsFolder", "toolbarAdvanced", "toolbarApplicationsFolder",
    "toolbarCustomize", "toolbarDelete", "toolbarDesktopFolder", "toolbarDocumentsFolder", "toolbarDownloadsFolder",
    "toolbarFavorites", "toolbarHome", "toolbarInfo", "toolbarLabels", "toolbarLibraryFolder", "toolbarMovieFolder",
    "toolbarMusicFolder", "toolbarPicturesFolder", "toolbarPublicFolder", "toolbarSitesFolder",
    "toolbarUtilitiesFolder", "trash", "trueTypeFlatFont", "trueTypeFont", "trueTypeMultiFlatFont",
    "unknownFSObject", "unlocked", "user", "userFolder", "userIDisk", "usersFolder", "utilitiesFolder",
    "voicesFolder", "workgroupFolder",
};

// The byte 0xC4 is the florin sign in Mac OS Roman.
constexpr std::int32_t carbonCodes[CarbonIcon::count] = {
    code("afps"), code("caut"), code("cbdg"), code("note"), code("stop"), code("abdg"),
    code("appr"), code("aex\xC4"), code("capl"), code("sapl"), code("amnu"), code("scrp"),
    code("atlk"), code("atzn"), code("asup"), code("apps"), code("ast\xC4"), code("baro"),
    code("burn"), code("CLIP"), code("clpp"), code("clps"), code("clpt"), code("clpu"),
    code("prof"), code("root"), code("cnct"), code("cmnu"), code("ctrD"), code("ctrl"),
    code("sdv\xC4"), code("dali"), code("desk"), code("docs"), code("dbox"), code("ejec"),
    code("extD"), code("extn"), code("ftps"), code("favr"), code("favs"), code("FNDR"),
    code("FFIL"), code("font"), code("faro"), code("ftrh"), code("APPL"), code("cddr"),
    code("thng"), code("APPC"), code("sdev"), code("APPD"), code("docu"), code("edtf"),
    code("INIT"), code("srvr"), code("flpy"), code("fldr"), code("ffil"), code("sclr"),
    code("hdsk"), code("idsk"), code("movr"), code("gnet"), code("pcmc"), code("pref"),
    code("qery"), code("ramd"), code("rmov"), code("shlb"), code("sdoc"), code("suit"),
    code("gurl"), code("worm"), code("gwin"), code("grid"), code("grup"), code("gusr"),
    code("htps"), code("help"), code("\xC4hlp"), code("isrv"), code("ifil"), code("ifil"),
    code("int\xC4"), code("ilaf"), code("ilat"), code("ilft"), code("ilfi"), code("ilge"),
    code("ilht"), code("ilma"), code("ilns"), code("ilnw"), code("\xC4net"), code("issf"),
    code("arng"), code("kfil"), code("\xC4loc"), code("lock"), code("lbdg"), code("mor\xC4"),
    code("mbdg"), code("mntd"), code("nfil"), code("nfld"), code("nwrt"), code("ofld"),
    code("ownd"), code("susr"), code("prf\xC4"), code("prnt"), code("ppdf"), code("\xC4prd"),
    code("prvf"), code("papp"), code("psys"), code("pubf"), code("ques"), code("rapp"),
    code("rdoc"), code("rcnt"), code("rsrv"), code("rcar"), code("\xC4scr"), code("scr\xC4"),
    code("sbdg"), code("shfl"), code("\xC4lib"), code("shna"), code("shro"), code("shrw"),
    code("shuk"), code("writ"), code("shrt"), code("shdD"), code("shdf"), code("asnd"),
    code("dsnd"), code("sfil"), code("spki"), code("strD"), code("strt"), code("macD"),
    code("macs"), code("zsys"), code("\xC4tex"), code("tbav"), code("tAps"), code("tcus"),
    code("tdel"), code("tDsk"), code("tDoc"), code("tDwn"), code("tfav"), code("thom"),
    code("tbin"), code("tblb"), code("tLib"), code("tMov"), code("tMus"), code("tPic"),
    code("tPub"), code("tSts"), code("tUtl"), code("trsh"), code("sfnt"), code("tfil"),
    code("ttcf"), code("unfs"), code("ulck"), code("user"), code("ufld"), code("udsk"),
    code("usr\xC4"), code("uti\xC4"), code("fvoc"), code("wfld"),
};

// The raw values of SystemImage, parallel to systemImageConstants and to the Value numbers. The
// order is not alphabetical throughout: the touchBar names follow userGuest, and
// touchBarPlayheadTemplate stands last, after touchBarVolumeUpTemplate. Sorting this table alone
// would pair texts with the wrong images while still compiling.
constexpr std::string_view systemImageNames[SystemImage::count] = {
    "actionTemplate", "addTemplate", "advanced",
    "applicationIcon", "bluetoothTemplate", "bonjour",
    "bookmarksTemplate", "caution", "colorPanel",
    "columnViewTemplate", "computer", "enterFullScreenTemplate",
    "everyone", "exitFullScreenTemplate", "flowViewTemplate",
    "folder", "folderBurnable", "folderSmart",
    "followLinkFreestandingTemplate", "fontPanel", "goBackTemplate",
    "goForwardTemplate", "goLeftTemplate", "goRightTemplate",
    "homeTemplate", "iChatTheaterTemplate", "iconViewTemplate",
    "info", "invalidDataFreestandingTemplate", "leftFacingTriangleTemplate",
    "listViewTemplate", "lockLockedTemplate", "lockUnlockedTemplate",
    "menuMixedStateTemplate", "menuOnStateTemplate", "mobileMe",
    "multipleDocuments", "network", "pathTemplate",
    "preferencesGeneral", "quickLookTemplate", "refreshFreestandingTemplate",
    "refreshTemplate", "removeTemplate", "revealFreestandingTemplate",
    "rightFacingTriangleTemplate", "shareTemplate", "slideshowTemplate",
    "smartBadgeTemplate", "statusAvailable", "statusNone",
    "statusPartiallyAvailable", "statusUnavailable", "stopProgressFreestandingTemplate",
    "stopProgressTemplate", "trashEmpty", "trashFull",
    "user", "userAccounts", "userGroup",
    "userGuest", "touchBarAddDetailTemplate", "touchBarAddTemplate",
    "touchBarAlarmTemplate", "touchBarAudioInputMuteTemplate", "touchBarAudioInputTemplate",
    "touchBarAudioOutputMuteTemplate", "touchBarAudioOutputVolumeHighTemplate", "touchBarAudioOutputVolumeLowTemplate",
    "touchBarAudioOutputVolumeMediumTemplate", "touchBarAudioOutputVolumeOffTemplate", "touchBarBookmarksTemplate",
    "touchBarColorPickerFill", "touchBarColorPickerFont", "touchBarColorPickerStroke",
    "touchBarCommunicationAudioTemplate", "touchBarCommunicationVideoTemplate", "touchBarComposeTemplate",
    "touchBarDeleteTemplate", "touchBarDownloadTemplate", "touchBarEnterFullScreenTemplate",
    "touchBarExitFullScreenTemplate", "touchBarFastForwardTemplate", "touchBarFolderCopyToTemplate",
    "touchBarFolderMoveToTemplate", "touchBarFolderTemplate", "touchBarGetInfoTemplate",
    "touchBarGoBackTemplate", "touchBarGoDownTemplate", "touchBarGoForwardTemplate",
    "touchBarGoUpTemplate", "touchBarHistoryTemplate", "touchBarIconViewTemplate",
    "touchBarListViewTemplate", "touchBarMailTemplate", "touchBarNewFolderTemplate",
    "touchBarNewMessageTemplate", "touchBarOpenInBrowserTemplate", "touchBarPauseTemplate",
    "touchBarPlayPauseTemplate", "touchBarPlayTemplate", "touchBarQuickLookTemplate",
    "touchBarRecordStartTemplate", "touchBarRecordStopTemplate", "touchBarRefreshTemplate",
    "touchBarRemoveTemplate", "touchBarRewindTemplate", "touchBarRotateLeftTemplate",
    "touchBarRotateRightTemplate", "touchBarSearchTemplate", "touchBarShareTemplate",
    "touchBarSidebarTemplate", "touchBarSkipAhead15SecondsTemplate", "touchBarSkipAhead30SecondsTemplate",
    "touchBarSkipAheadTemplate", "touchBarSkipBack15SecondsTemplate", "touchBarSkipBack30SecondsTemplate",
    "touchBarSkipBackTemplate", "touchBarSkipToEndTemplate", "touchBarSkipToStartTemplate",
    "touchBarSlideshowTemplate", "touchBarTagIconTemplate", "touchBarTextBoldTemplate",
    "touchBarTextBoxTemplate", "touchBarTextCenterAlignTemplate", "touchBarTextItalicTemplate",
    "touchBarTextJustifiedAlignTemplate", "touchBarTextLeftAlignTemplate", "touchBarTextListTemplate",
    "touchBarTextRightAlignTemplate", "touchBarTextStrikethroughTemplate", "touchBarTextUnderlineTemplate",
    "touchBarUserAddTemplate", "touchBarUserGroupTemplate", "touchBarUserTemplate",
    "touchBarVolumeDownTemplate", "touchBarVolumeUpTemplate", "touchBarPlayheadTemplate",
};

// Holds addresses and not copies of the AppKit names. Taking an address does not read the
// constant, so this table does not depend on the names having been initialised before it, and
// name() can return a reference to the original object. Rows here hold two entries against three
// in systemImageNames: entry 2, NSImageNameAdvanced, opens the second row here but closes the
// first row there. A missing entry would leave a null pointer at the end, which name() would then
// dereference.
const NSImage::Name* const systemImageConstants[SystemImage::count] = {
    &NSImageNameActionTemplate, &NSImageNameAddTemplate,
    &NSImageNameAdvanced, &NSImageNameApplicationIcon,
    &NSImageNameBluetoothTemplate, &NSImageNameBonjour,
    &NSImageNameBookmarksTemplate, &NSImageNameCaution,
    &NSImageNameColorPanel, &NSImageNameColumnViewTemplate,
    &NSImageNameComputer, &NSImageNameEnterFullScreenTemplate,
    &NSImageNameEveryone, &NSImageNameExitFullScreenTemplate,
    &NSImageNameFlowViewTemplate, &NSImageNameFolder,
    &NSImageNameFolderBurnable, &NSImageNameFolderSmart,
    &NSImageNameFollowLinkFreestandingTemplate, &NSImageNameFontPanel,
    &NSImageNameGoBackTemplate, &NSImageNameGoForwardTemplate,
    &NSImageNameGoLeftTemplate, &NSImageNameGoRightTemplate,
    &NSImageNameHomeTemplate, &NSImageNameIChatTheaterTemplate,
    &NSImageNameIconViewTemplate, &NSImageNameInfo,
    &NSImageNameInvalidDataFreestandingTemplate, &NSImageNameLeftFacingTriangleTemplate,
    &NSImageNameListViewTemplate, &NSImageNameLockLockedTemplate,
    &NSImageNameLockUnlockedTemplate, &NSImageNameMenuMixedStateTemplate,
    &NSImageNameMenuOnStateTemplate, &NSImageNameMobileMe,
    &NSImageNameMultipleDocuments, &NSImageNameNetwork,
    &NSImageNamePathTemplate, &NSImageNamePreferencesGeneral,
    &NSImageNameQuickLookTemplate, &NSImageNameRefreshFreestandingTemplate,
    &NSImageNameRefreshTemplate, &NSImageNameRemoveTemplate,
    &NSImageNameRevealFreestandingTemplate, &NSImageNameRightFacingTriangleTemplate,
    &NSImageNameShareTemplate, &NSImageNameSlideshowTemplate,
    &NSImageNameSmartBadgeTemplate, &NSImageNameStatusAvailable,
    &NSImageNameStatusNone, &NSImageNameStatusPartiallyAvailable,
    &NSImageNameStatusUnavailable, &NSImageNameStopProgressFreestandingTemplate,
    &NSImageNameStopProgressTemplate, &NSImageNameTrashEmpty,
    &NSImageNameTrashFull, &NSImageNameUser,
    &NSImageNameUserAccounts, &NSImageNameUserGroup,
    &NSImageNameUserGuest, &NSImageNameTouchBarAddDetailTemplate,
    &NSImageNameTouchBarAddTemplate, &NSImageNameTouchBarAlarmTemplate,
    &NSImageNameTouchBarAudioInputMuteTemplate, &NSImageNameTouchBarAudioInputTemplate,
    &NSImageNameTouchBarAudioOutputMuteTemplate, &NSImageNameTouchBarAudioOutputVolumeHighTemplate,
    &NSImageNameTouchBarAudioOutputVolumeLowTemplate, &NSImageNameTouchBarAudioOutputVolumeMediumTemplate,
    &NSImageNameTouchBarAudioOutputVolumeOffTemplate, &NSImageNameTouchBarBookmarksTemplate,
    &NSImageNameTouchBarColorPickerFill, &NSImageNameTouchBarColorPickerFont,
    &NSImageNameTouchBarColorPickerStroke, &NSImageNameTouchBarCommunicationAudioTemplate,
    &NSImageNameTouchBarCommunicationVideoTemplate, &NSImageNameTouchBarComposeTemplate,
    &NSImageNameTouchBarDeleteTemplate, &NSImageNameTouchBarDownloadTemplate,
    &NSImageNameTouchBarEnterFullScreenTemplate, &NSImageNameTouchBarExitFullScreenTemplate,
    &NSImageNameTouchBarFastForwardTemplate, &NSImageNameTouchBarFolderCopyToTemplate,
    &NSImageNameTouchBarFolderMoveToTemplate, &NSImageNameTouchBarFolderTemplate,
    &NSImageNameTouchBarGetInfoTemplate, &NSImageNameTouchBarGoBackTemplate,
    &NSImageNameTouchBarGoDownTemplate, &NSImageNameTouchBarGoForwardTemplate,
    &NSImageNameTouchBarGoUpTemplate, &NSImageNameTouchBarHistoryTemplate,
    &NSImageNameTouchBarIconViewTemplate, &NSImageNameTouchBarListViewTemplate,
    &NSImageNameTouchBarMailTemplate, &NSImageNameTouchBarNewFolderTemplate,
    &NSImageNameTouchBarNewMessageTemplate, &NSImageNameTouchBarOpenInBrowserTemplate,
    &NSImageNameTouchBarPauseTemplate, &NSImageNameTouchBarPlayPauseTemplate,
    &NSImageNameTouchBarPlayTemplate, &NSImageNameTouchBarQuickLookTemplate,
    &NSImageNameTouchBarRecordStartTemplate, &NSImageNameTouchBarRecordStopTemplate,
    &NSImageNameTouchBarRefreshTemplate, &NSImageNameTouchBarRemoveTemplate,
    &NSImageNameTouchBarRewindTemplate, &NSImageNameTouchBarRotateLeftTemplate,
    &NSImageNameTouchBarRotateRightTemplate, &NSImageNameTouchBarSearchTemplate,
    &NSImageNameTouchBarShareTemplate, &NSImageNameTouchBarSidebarTemplate,
    &NSImageNameTouchBarSkipAhead15SecondsTemplate, &NSImageNameTouchBarSkipAhead30SecondsTemplate,
    &NSImageNameTouchBarSkipAheadTemplate, &NSImageNameTouchBarSkipBack15SecondsTemplate,
    &NSImageNameTouchBarSkipBack30SecondsTemplate, &NSImageNameTouchBarSkipBackTemplate,
    &NSImageNameTouchBarSkipToEndTemplate, &NSImageNameTouchBarSkipToStartTemplate,
    &NSImageNameTouchBarSlideshowTemplate, &NSImageNameTouchBarTagIconTemplate,
    &NSImageNameTouchBarTextBoldTemplate, &NSImageNameTouchBarTextBoxTemplate,
    &NSImageNameTouchBarTextCenterAlignTemplate, &NSImageNameTouchBarTextItalicTemplate,
    &NSImageNameTouchBarTextJustifiedAlignTemplate, &NSImageNameTouchBarTextLeftAlignTemplate,
    &NSImageNameTouchBarTextListTemplate, &NSImageNameTouchBarTextRightAlignTemplate,
    &NSImageNameTouchBarTextStrikethroughTemplate, &NSImageNameTouchBarTextUnderlineTemplate,
    &NSImageNameTouchBarUserAddTemplate, &NSImageNameTouchBarUserGroupTemplate,
    &NSImageNameTouchBarUserTemplate, &NSImageNameTouchBarVolumeDownTemplate,
    &NSImageNameTouchBarVolumeUpTemplate, &NSImageNameTouchBarPlayheadTemplate,
};

// Builds the full list of cases from their numbers, so no hand-written list has to be kept in
// step. It needs Value to run from 0 without gaps; a gap would produce a case with no enumerator.
template <class Enum, std::size_t... I>
std::array<Enum, sizeof...(I)> casesInOrder(std::index_sequence<I...>)
{
    // The pack expands in order: for the indices 0, 1, 2 it becomes three Enum objects made from
    // Value(0), Value(1) and Value(2). The array is filled directly in its initialiser, so Enum
    // needs no default constructor.
    return {Enum(typename Enum::Value(I))...};
}

// Finds the case whose number is the position of rawValue in names. Enum is given by the caller,
// while N is deduced from the table, so the loop bound cannot drift from the table's length.
template <class Enum, std::size_t N>
std::optional<Enum> lookUp(const std::string_view (&names)[N], std::string_view rawValue)
{
    // There is one map per combination of Enum and N, filled by the first call and kept for the
    // rest of the program. A later call with the same Enum and N but another table would still
    // search the first one, so an enumeration must stay with one table. C++ guarantees that
    // simultaneous first calls build the map once. The lambda runs at once, so its reference to
    // names does not outlive the call.
    static const auto byName = [&names] {
        std::unordered_map<std::string_view, Enum> map;
        // The keys are views onto string literals, which live as long as the program, so the map
        // copies no text. emplace keeps the first entry for a repeated name, which means that of
        // two equal names the later case could not be found by text.
        for (std::size_t i = 0; i < N; ++i) map.emplace(names[i], Enum(typename Enum::Value(i)));
        return map;
    }();
    // rawValue is needed only during this search and is not stored, so the caller may pass a view
    // onto a temporary string.
    auto found = byName.find(rawValue);
    // An unknown text is an ordinary result and comes back as an empty optional; no case serves as
    // a fallback.
    if (found == byName.end()) return std::nullopt;
    return found->second;
}

}  // namespace

// The inverse of rawValue(). "alertCaution" stands at position 1, so it yields case 1, whose
// hfsTypeCode() is then 0x63617574. "AlertCaution" differs in one capital and yields nothing.
std::optional<CarbonIcon> CarbonIcon::fromRawValue(std::string_view rawValue)
{
    return lookUp<CarbonIcon>(carbonNames, rawValue);
}

// The order is that of the Value numbers, so element i is the case whose text is carbonNames[i].
const std::array<CarbonIcon, CarbonIcon::count>& CarbonIcon::allCases()
{
    // Built on the first call and shared by later ones. The reference returned stays valid until
    // static objects are destroyed at program exit, so callers need not copy the array.
    static const auto cases = casesInOrder<CarbonIcon>(std::make_index_sequence<count>());
    return cases;
}

// The view points into a string literal and may be kept without copying. mValue is used as an
// index without a range check, so a CarbonIcon must hold a number below count; fromRawValue and
// allCases produce no others.
std::string_view CarbonIcon::rawValue() const { return carbonNames[mValue]; }

// Codes that start with 0xC4 come out negative, so compare them as whole 32-bit patterns and not
// by size. A code does not identify a single case: internationResources and internationalResources
// both have "ifil". When adding a code to the table, note that a \x escape takes in all
// hexadecimal digits that follow it, so a letter from a to f directly after \xC4 would need a
// split literal.
std::int32_t CarbonIcon::hfsTypeCode() const { return carbonCodes[mValue]; }

// OSType is unsigned, and the cast keeps all 32 bits: -999789456 becomes 0xC4686C70 again. The
// text is made by Foundation on each call, and its optional is passed on unchanged, so callers
// must allow for an empty one.
std::optional<std::string> CarbonIcon::fileType() const { return NSFileTypeForHFSTypeCode(OSType(hfsTypeCode())); }

// Works as for CarbonIcon but with a map of its own, because Enum differs. A name present in both
// tables, such as "computer", is therefore resolved within the class that was asked.
std::optional<SystemImage> SystemImage::fromRawValue(std::string_view rawValue)
{
    return lookUp<SystemImage>(systemImageNames, rawValue);
}

// Element i corresponds to systemImageNames[i] and systemImageConstants[i], so walking this array
// visits the images in table order.
const std::array<SystemImage, SystemImage::count>& SystemImage::allCases()
{
    // The index sequence comes from SystemImage::count, the same constant that sizes both tables,
    // so a change of count reaches all three together.
    static const auto cases = casesInOrder<SystemImage>(std::make_index_sequence<count>());
    return cases;
}

// This is the key that fromRawValue accepts, not the text to hand to NSImage; use name() for that.
std::string_view SystemImage::rawValue() const { return systemImageNames[mValue]; }

// Follows the stored pointer at the time of the call and returns AppKit's own constant by
// reference. Calling it while static objects are still being set up may find that constant not yet
// initialised, which the table of addresses itself avoids.
const NSImage::Name& SystemImage::name() const { return *systemImageConstants[mValue]; }

}  // namespace qo
