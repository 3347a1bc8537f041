/*
 * Finds icons in two steps: a constant table maps a platform name to a theme icon name, then
 * icon() looks for a PNG of that name in each folder directly below the theme's 48-pixel folder. A
 * name missing from its table, a missing file and a file that does not load all end as null.
 * Nothing is cached, so each lookup that passes its table walks the folders and reads the file
 * again.
 */
#include "AppKit/ThemeIcons_p.h"

#include <filesystem>
#include <map>
#include <string>

namespace ThemeIcons {

namespace {

using Table = std::map<std::string_view, std::string_view>;

// Keys and values are views of string literals, which live as long as the program, so the table
// copies no text. Several names may share an icon, as NSGoBackTemplate and NSGoLeftTemplate share
// go-previous, but each key may stand here only once: a map built from a list silently drops a
// repeated key.
const Table systemImages = {
    {"NSActionTemplate", "emblem-system"},
    {"NSAddTemplate", "list-add"},
    {"NSAdvanced", "preferences-other"},
    {"NSApplicationIcon", "application-x-executable"},
    {"NSBookmarksTemplate", "user-bookmarks"},
    {"NSCaution", "dialog-warning"},
    {"NSColorPanel", "preferences-desktop-theme"},
    {"NSComputer", "computer"},
    {"NSEnterFullScreenTemplate", "view-fullscreen"},
    {"NSEveryone", "system-users"},
    {"NSExitFullScreenTemplate", "view-restore"},
    {"NSFolder", "folder"},
    {"NSFolderSmart", "folder-saved-search"},
    {"NSFontPanel", "preferences-desktop-font"},
    {"NSGoBackTemplate", "go-previous"},
    {"NSGoForwardTemplate", "go-next"},
    {"NSGoLeftTemplate", "go-previous"},
    {"NSGoRightTemplate", "go-next"},
    {"NSHomeTemplate", "go-home"},
    {"NSInfo", "dialog-information"},
    {"NSLockLockedTemplate", "changes-prevent"},
    {"NSLockUnlockedTemplate", "changes-allow"},
    {"NSMultipleDocuments", "x-office-document"},
    {"NSNetwork", "network-workgroup"},
    {"NSPreferencesGeneral", "preferences-system"},
    {"NSRefreshFreestandingTemplate", "view-refresh"},
    {"NSRefreshTemplate", "view-refresh"},
    {"NSRemoveTemplate", "list-remove"},
    {"NSStatusAvailable", "user-available"},
    {"NSStatusNone", "user-offline"},
    {"NSStatusPartiallyAvailable", "user-away"},
    {"NSStatusUnavailable", "user-busy"},
    {"NSStopProgressFreestandingTemplate", "process-stop"},
    {"NSStopProgressTemplate", "process-stop"},
    {"NSTrashEmpty", "user-trash"},
    {"NSTrashFull", "user-trash-full"},
    {"NSUser", "avatar-default"},
    {"NSUserAccounts", "system-users"},
    {"NSUserGroup", "system-users"},
    {"NSUserGuest", "avatar-default"},
    {"NSTouchBarAddTemplate", "list-add"},
    {"NSTouchBarAudioOutputMuteTemplate", "audio-volume-muted"},
    {"NSTouchBarAudioOutputVolumeHighTemplate", "audio-volume-high"},
    {"NSTouchBarAudioOutputVolumeLowTemplate", "audio-volume-low"},
    {"NSTouchBarAudioOutputVolumeMediumTemplate", "audio-volume-medium"},
    {"NSTouchBarBookmarksTemplate", "user-bookmarks"},
    {"NSTouchBarComposeTemplate", "mail-message-new"},
    {"NSTouchBarDeleteTemplate", "edit-delete"},
    {"NSTouchBarDownloadTemplate", "folder-download"},
    {"NSTouchBarEnterFullScreenTemplate", "view-fullscreen"},
    {"NSTouchBarExitFullScreenTemplate", "view-restore"},
    {"NSTouchBarFastForwardTemplate", "media-seek-forward"},
    {"NSTouchBarFolderTemplate", "folder"},
    {"NSTouchBarGetInfoTemplate", "dialog-information"},
    {"NSTouchBarGoBackTemplate", "go-previous"},
    {"NSTouchBarGoDownTemplate", "go-down"},
    {"NSTouchBarGoForwardTemplate", "go-next"},
    {"NSTouchBarGoUpTemplate", "go-up"},
    {"NSTouchBarHistoryTemplate", "document-open-recent"},
    {"NSTouchBarMailTemplate", "mail-unread"},
    {"NSTouchBarNewFolderTemplate", "folder-new"},
    {"NSTouchBarNewMessageTemplate", "mail-message-new"},
    {"NSTouchBarOpenInBrowserTemplate", "web-browser"},
    {"NSTouchBarPauseTemplate", "media-playback-pause"},
    {"NSTouchBarPlayTemplate", "media-playback-start"},
    {"NSTouchBarRecordStartTemplate", "media-record"},
    {"NSTouchBarRecordStopTemplate", "media-playback-stop"},
    {"NSTouchBarRefreshTemplate", "view-refresh"},
    {"NSTouchBarRemoveTemplate", "list-remove"},
    {"NSTouchBarRewindTemplate", "media-seek-backward"},
    {"NSTouchBarRotateLeftTemplate", "object-rotate-left"},
    {"NSTouchBarRotateRightTemplate", "object-rotate-right"},
    {"NSTouchBarSearchTemplate", "system-search"},
    {"NSTouchBarSkipAheadTemplate", "media-skip-forward"},
    {"NSTouchBarSkipBackTemplate", "media-skip-backward"},
    {"NSTouchBarTextBoldTemplate", "format-text-bold"},
    {"NSTouchBarTextCenterAlignTemplate", "format-justify-center"},
    {"NSTouchBarTextItalicTemplate", "format-text-italic"},
    {"NSTouchBarTextJustifiedAlignTemplate", "format-justify-fill"},
    {"NSTouchBarTextLeftAlignTemplate", "format-justify-left"},
    {"NSTouchBarTextRightAlignTemplate", "format-justify-right"},
    {"NSTouchBarTextStrikethroughTemplate", "format-text-strikethrough"},
    {"NSTouchBarTextUnderlineTemplate", "format-text-underline"},
    {"NSTouchBarUserGroupTemplate", "system-users"},
    {"NSTouchBarUserTemplate", "avatar-default"},
    {"NSTouchBarVolumeDownTemplate", "audio-volume-low"},
    {"NSTouchBarVolumeUpTemplate", "audio-volume-high"},
};

// The single quotes are part of the key: "'fldr'" is found, "fldr" is not. Keys are compared byte
// by byte, so case counts, and "'usrƒ'" matches only a string that encodes its last letter as this
// source does.
const Table fileTypes = {
    {"'APPL'", "application-x-executable"},
    {"'asnd'", "view-sort-ascending"},
    {"'baro'", "go-previous"},
    {"'caut'", "dialog-warning"},
    {"'cddr'", "media-optical"},
    {"'dbox'", "folder-drag-accept"},
    {"'desk'", "user-desktop"},
    {"'docs'", "folder-documents"},
    {"'docu'", "text-x-generic"},
    {"'dsnd'", "view-sort-descending"},
    {"'ejec'", "media-eject"},
    {"'faro'", "go-next"},
    {"'favr'", "starred"},
    {"'fldr'", "folder"},
    {"'font'", "font-x-generic"},
    {"'ftrh'", "user-trash-full"},
    {"'gnet'", "network-workgroup"},
    {"'gurl'", "text-html"},
    {"'hdsk'", "drive-harddisk"},
    {"'help'", "help-browser"},
    {"'lock'", "changes-prevent"},
    {"'note'", "dialog-information"},
    {"'ofld'", "folder-open"},
    {"'pref'", "preferences-system"},
    {"'pubf'", "folder-publicshare"},
    {"'ques'", "dialog-question"},
    {"'rcnt'", "document-open-recent"},
    {"'rmov'", "drive-removable-media"},
    {"'root'", "computer"},
    {"'sfil'", "audio-x-generic"},
    {"'shfl'", "folder-remote"},
    {"'shlb'", "application-x-sharedlib"},
    {"'srvr'", "network-server"},
    {"'stop'", "dialog-error"},
    {"'tDoc'", "folder-documents"},
    {"'tDsk'", "user-desktop"},
    {"'tDwn'", "folder-download"},
    {"'tMov'", "folder-videos"},
    {"'tMus'", "folder-music"},
    {"'tPic'", "folder-pictures"},
    {"'tPub'", "folder-publicshare"},
    {"'tdel'", "edit-delete"},
    {"'thom'", "user-home"},
    {"'trsh'", "user-trash"},
    {"'ufld'", "user-home"},
    {"'ulck'", "changes-allow"},
    {"'user'", "avatar-default"},
    {"'usrƒ'", "system-users"},
    {"'wfld'", "network-workgroup"},
};

// Symbol names are a family of their own: "folder" is found here, while the same icon is reached
// as "NSFolder" among the system images.
const Table systemSymbols = {
    {"doc.text", "text-x-generic"},
    {"folder", "folder"},
};

// The size is part of the path, so every icon found here comes from the 48-pixel set; other sizes
// are not tried.
const std::filesystem::path themeFolder = "/usr/share/icons/Adwaita/48x48";

// A name the table lacks gives null without touching the disk. A name it has may still give null,
// when the theme holds no such file.
std::shared_ptr<NSImage> mapped(const Table& table, std::string_view name)
{
    auto found = table.find(name);
    return found == table.end() ? nullptr : icon(found->second);
}

}  // namespace

std::shared_ptr<NSImage> icon(std::string_view themeName)
{
    // With an error code, opening a missing folder yields the end iterator instead of throwing, so
    // on a system without the theme the loop is skipped and the result is null.
    std::error_code error;
    for (const auto& context : std::filesystem::directory_iterator(themeFolder, error)) {
        // For "folder" and a subfolder "places" this is
        // /usr/share/icons/Adwaita/48x48/places/folder.png. The caller gives the name without the
        // extension.
        auto file = context.path() / (std::string(themeName) + ".png");
        // False, not an exception, when this subfolder lacks the file. A file that does not load
        // is passed over too and the search goes on. Folders come in no fixed order, so if two
        // held the same name either could win.
        if (std::filesystem::is_regular_file(file, error))
            if (auto image = NSImage::imageWithContentsOfFile(file)) return image;
    }
    return nullptr;
}

// The three lookups differ only in their table, so a name of one family is not found through
// another: "folder" gives null here.
std::shared_ptr<NSImage> systemImage(std::string_view imageName) { return mapped(systemImages, imageName); }

std::shared_ptr<NSImage> systemSymbol(std::string_view symbolName) { return mapped(systemSymbols, symbolName); }

// For example, "'trsh'" maps to user-trash, and icon() then looks for user-trash.png.
std::shared_ptr<NSImage> fileTypeIcon(std::string_view fileType) { return mapped(fileTypes, fileType); }

}  // namespace ThemeIcons
