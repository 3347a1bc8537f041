/*
 * Gives two fixed sets of platform image names as small value types, each a thin wrapper around an
 * enum. A caller starts from an enumerator, or from text through fromRawValue(), which yields an
 * empty optional when nothing matches, and then asks the value for its platform key: a type code
 * or file type for a CarbonIcon, an image name constant for a SystemImage. Equality goes through
 * the conversion to the enum, while ordering and hashing go through the name, so the three agree
 * only as long as no two cases of a type share a name.
 */
#pragma once
// Typed names of the images the platform supplies: the classic Finder icons by their four-character file type
// codes, and the named system images. Cases compare and hash by their raw values, the case names.

#include "AppKit/NSImage.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace qo {

// Offers the four-byte code of a case in two forms. hfsTypeCode() gives a signed number, so a code
// whose top byte is 0x80 or more comes out negative: the bytes C4 00 00 00 are 3288334336
// unsigned, and 3288334336 - 4294967296 = -1006632960 here. A cast to std::uint32_t restores the
// unsigned value, which is the reading fileType() uses. That method returns an optional, so
// callers have to handle a missing string.
class CarbonIcon {
public:
    // The spelling of a case is also its raw value, so renaming one changes the text that
    // fromRawValue() accepts, and names stored earlier no longer match. This holds for spellings
    // such as genericSharedLibary and speakableItemsFo too; internationResources and
    // internationalResources are separate cases. The values count up from 0 (aFPServer) to 177
    // (workgroupFolder).
    enum Value {
        aFPServer, alertCaution, alertCautionBadge, alertNote, alertStop, aliasBadge, appearanceFolder,
        appleExtrasFolder, appleLogo, appleMenu, appleMenuFolder, appleScriptBadge, appleTalk, appleTalkZone,
        applicationSupportFolder, applicationsFolder, assistantsFolder, backwardArrow, burning, clipboard,
        clippingPictureType, clippingSoundType, clippingTextType, clippingUnknownType, colorSyncFolder, computer,
        connectTo, contextualMenuItemsFolder, controlPanelDisabledFolder, controlPanelFolder,
        controlStripModulesFolder, deleteAlias, desktop, documentsFolder, dropFolder, ejectMedia,
        extensionsDisabledFolder, extensionsFolder, fTPServer, favoriteItems, favoritesFolder, finder,
        fontSuitcase, fontsFolder, forwardArrow, fullTrash, genericApplication, genericCDROM, genericComponent,
        genericControlPanel, genericControlStripModule, genericDeskAccessory, genericDocument, genericEditionFile,
        genericExtension, genericFileServer, genericFloppy, genericFolder, genericFont, genericFontScaler,
        genericHardDisk, genericIDisk, genericMoverObject, genericNetwork, genericPCCard, genericPreferences,
        genericQueryDocument, genericRAMDisk, genericRemovableMedia, genericSharedLibary, genericStationery,
        genericSuitcase, genericURL, genericWORM, genericWindow, grid, group, guestUser, hTTPServer, help,
        helpFolder, iPFileServer, internationResources, internationalResources, internetFolder,
        internetLocationAppleShare, internetLocationAppleTalkZone, internetLocationFTP, internetLocationFile,
        internetLocationGeneric, internetLocationHTTP, internetLocationMail, internetLocationNSLNeighborhood,
        internetLocationNews, internetPlugInFolder, internetSearchSitesFolder, keepArranged, keyboardLayout,
        localesFolder, locked, lockedBadge, macOSReadMeFolder, mountedBadge, mountedFolder, noFiles, noFolder,
        noWrite, openFolder, ownedFolder, owner, preferencesFolder, printMonitorFolder, printerDescriptionFolder,
        printerDriverFolder, privateFolder, protectedApplicationFolder, protectedSystemFolder, publicFolder,
        questionMark, recentApplicationsFolder, recentDocumentsFolder, recentItems, recentServersFolder,
        rightContainerArrow, scriptingAdditionsFolder, scriptsFolder, sharedBadge, sharedFolder,
        sharedLibrariesFolder, sharingPrivsNotApplicable, sharingPrivsReadOnly, sharingPrivsReadWrite,
        sharingPrivsUnknown, sharingPrivsWritable, shortcut, shutdownItemsDisabledFolder, shutdownItemsFolder,
        sortAscending, sortDescending, soundFile, speakableItemsFo, startupItemsDisabledFolder, startupItemsFolder,
        systemExtensionDisabledFolder, systemFolder, systemSuitcase, textEncodingsFolder, toolbarAdvanced,
        toolbarApplicationsFolder, toolbarCustomize, toolbarDelete, toolbarDesktopFolder, toolbarDocumentsFolder,
        toolbarDownloadsFolder, toolbarFavorites, toolbarHome, toolbarInfo, toolbarLabels, toolbarLibraryFolder,
        toolbarMovieFolder, toolbarMusicFolder, toolbarPicturesFolder, toolbarPublicFolder, toolbarSitesFolder,
        toolbarUtilitiesFolder, trash, trueTypeFlatFont, trueTypeFont, trueTypeMultiFlatFont, unknownFSObject,
        unlocked, user, userFolder, userIDisk, usersFolder, utilitiesFolder, voicesFolder, workgroupFolder,
    };
    // Has to equal the number of enumerators, because it fixes the size of the array that
    // allCases() returns. A case added to the enum needs this raised by one along with it.
    static constexpr std::size_t count = 178;

    // Implicit, so that an enumerator can stand where a CarbonIcon is expected. There is no
    // default constructor and no empty state: the absence of an icon is expressed with
    // std::optional, as fromRawValue() does.
    constexpr CarbonIcon(Value value) : mValue(value) {}

    // Exact and case-sensitive: "locked" gives locked, "Locked" none.
    static std::optional<CarbonIcon> fromRawValue(std::string_view rawValue);
    // In declaration order.
    static const std::array<CarbonIcon, count>& allCases();

    // Lets a value be used in a switch and makes == compare enumerators, since the class declares
    // no operator== of its own. For < between two CarbonIcon values the friend below is the better
    // match, so positions in the enum do not decide the order.
    constexpr operator Value() const { return mValue; }
    std::string_view rawValue() const;
    // The four bytes of the code, from the most significant, as a signed value: codes that begin with the
    // byte 0xC4 are negative.
    std::int32_t hfsTypeCode() const;
    // The file type string of the code's four bytes read as an unsigned code.
    std::optional<std::string> fileType() const;

    // Ordered by raw value, not by declaration.
    friend bool operator<(CarbonIcon a, CarbonIcon b) { return a.rawValue() < b.rawValue(); }

private:
    // Taken from the constructor without a range check, so a number cast to Value must lie within
    // 0 to count - 1 beforehand.
    Value mValue;
};

// Has the same shape as CarbonIcon, but name() returns a reference and not an optional, so each
// case has to have a platform constant behind it. The names computer and user occur in both types
// with the same raw value, so a bare string does not tell which type it came from.
class SystemImage {
public:
    // Declaration order is not name order here: the touchBar cases follow userGuest, and
    // touchBarPlayheadTemplate stands last, after touchBarVolumeUpTemplate. Sorting with < puts
    // touchBarAddTemplate before user, because t sorts before u, while allCases() lists user
    // first.
    enum Value {
        actionTemplate, addTemplate, advanced, applicationIcon, bluetoothTemplate, bonjour, bookmarksTemplate,
        caution, colorPanel, columnViewTemplate, computer, enterFullScreenTemplate, everyone,
        exitFullScreenTemplate, flowViewTemplate, folder, folderBurnable, folderSmart,
        followLinkFreestandingTemplate, fontPanel, goBackTemplate, goForwardTemplate, goLeftTemplate,
        goRightTemplate, homeTemplate, iChatTheaterTemplate, iconViewTemplate, info,
        invalidDataFreestandingTemplate, leftFacingTriangleTemplate, listViewTemplate, lockLockedTemplate,
        lockUnlockedTemplate, menuMixedStateTemplate, menuOnStateTemplate, mobileMe, multipleDocuments, network,
        pathTemplate, preferencesGeneral, quickLookTemplate, refreshFreestandingTemplate, refreshTemplate,
        removeTemplate, revealFreestandingTemplate, rightFacingTriangleTemplate, shareTemplate, slideshowTemplate,
        smartBadgeTemplate, statusAvailable, statusNone, statusPartiallyAvailable, statusUnavailable,
        stopProgressFreestandingTemplate, stopProgressTemplate, trashEmpty, trashFull, user, userAccounts,
        userGroup, userGuest, touchBarAddDetailTemplate, touchBarAddTemplate, touchBarAlarmTemplate,
        touchBarAudioInputMuteTemplate, touchBarAudioInputTemplate, touchBarAudioOutputMuteTemplate,
        touchBarAudioOutputVolumeHighTemplate, touchBarAudioOutputVolumeLowTemplate,
        touchBarAudioOutputVolumeMediumTemplate, touchBarAudioOutputVolumeOffTemplate, touchBarBookmarksTemplate,
        touchBarColorPickerFill, touchBarColorPickerFont, touchBarColorPickerStroke,
        touchBarCommunicationAudioTemplate, touchBarCommunicationVideoTemplate, touchBarComposeTemplate,
        touchBarDeleteTemplate, touchBarDownloadTemplate, touchBarEnterFullScreenTemplate,
        touchBarExitFullScreenTemplate, touchBarFastForwardTemplate, touchBarFolderCopyToTemplate,
        touchBarFolderMoveToTemplate, touchBarFolderTemplate, touchBarGetInfoTemplate, touchBarGoBackTemplate,
        touchBarGoDownTemplate, touchBarGoForwardTemplate, touchBarGoUpTemplate, touchBarHistoryTemplate,
        touchBarIconViewTemplate, touchBarListViewTemplate, touchBarMailTemplate, touchBarNewFolderTemplate,
        touchBarNewMessageTemplate, touchBarOpenInBrowserTemplate, touchBarPauseTemplate,
        touchBarPlayPauseTemplate, touchBarPlayTemplate, touchBarQuickLookTemplate, touchBarRecordStartTemplate,
        touchBarRecordStopTemplate, touchBarRefreshTemplate, touchBarRemoveTemplate, touchBarRewindTemplate,
        touchBarRotateLeftTemplate, touchBarRotateRightTemplate, touchBarSearchTemplate, touchBarShareTemplate,
        touchBarSidebarTemplate, touchBarSkipAhead15SecondsTemplate, touchBarSkipAhead30SecondsTemplate,
        touchBarSkipAheadTemplate, touchBarSkipBack15SecondsTemplate, touchBarSkipBack30SecondsTemplate,
        touchBarSkipBackTemplate, touchBarSkipToEndTemplate, touchBarSkipToStartTemplate,
        touchBarSlideshowTemplate, touchBarTagIconTemplate, touchBarTextBoldTemplate, touchBarTextBoxTemplate,
        touchBarTextCenterAlignTemplate, touchBarTextItalicTemplate, touchBarTextJustifiedAlignTemplate,
        touchBarTextLeftAlignTemplate, touchBarTextListTemplate, touchBarTextRightAlignTemplate,
        touchBarTextStrikethroughTemplate, touchBarTextUnderlineTemplate, touchBarUserAddTemplate,
        touchBarUserGroupTemplate, touchBarUserTemplate, touchBarVolumeDownTemplate, touchBarVolumeUpTemplate,
        touchBarPlayheadTemplate,
    };
    // Kept in step with the enum as in CarbonIcon: the values run from 0 to 137, and allCases()
    // has one element for each.
    static constexpr std::size_t count = 138;

    constexpr SystemImage(Value value) : mValue(value) {}

    // Exact and case-sensitive.
    static std::optional<SystemImage> fromRawValue(std::string_view rawValue);
    // In declaration order.
    static const std::array<SystemImage, count>& allCases();

    // Carries == and switch, as in CarbonIcon; < on two SystemImage values takes the friend below
    // and compares names.
    constexpr operator Value() const { return mValue; }
    std::string_view rawValue() const;
    // The platform's image name constant of the case.
    const NSImage::Name& name() const;

    // Ordered by raw value, not by declaration.
    friend bool operator<(SystemImage a, SystemImage b) { return a.rawValue() < b.rawValue(); }

private:
    Value mValue;
};

}  // namespace qo

// Lets CarbonIcon be a key in the unordered containers. Equal keys must give equal hashes, and
// they do: equal enumerators return the same raw value, and the same text hashes alike. The
// specialization has to be visible before the first use of such a container, so it belongs in this
// header.
template <>
struct std::hash<qo::CarbonIcon> {
    // Hashes the characters of the name, so inserting a case into the enum does not change the
    // hash of the others.
    std::size_t operator()(qo::CarbonIcon icon) const { return std::hash<std::string_view>()(icon.rawValue()); }
};

// Follows the same scheme, so SystemImage::user and CarbonIcon::user give the same number. Code
// that combines both types under one hash has to add the type itself.
template <>
struct std::hash<qo::SystemImage> {
    std::size_t operator()(qo::SystemImage image) const { return std::hash<std::string_view>()(image.rawValue()); }
};
