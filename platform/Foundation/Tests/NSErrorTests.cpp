/*
 * Checks the text and fields that errors and exceptions carry. NSError picks its description in
 * steps: one given in the user info wins, then comes the wording for known file codes of the Cocoa
 * domain, and otherwise a sentence naming domain and code. NSError::from turns a caught
 * std::exception into the same form, keeping domain and code where the source has them.
 * NSException carries a name, a reason and a call stack.
 */
#include "Foundation/NSError.h"
#include "Foundation/NSException.h"
#include "Foundation/URLError.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// A plain runtime_error subclass with no domain of its own, so bridging has to find one.
class DiskFull : public std::runtime_error {
public:
    DiskFull() : std::runtime_error("The disk is full") {}
};

}  // namespace

TEST(NSError, LocalizedDescriptionComesFromTheUserInfoOrNamesDomainAndCode) {
    NSError described(NSPOSIXErrorDomain, 2, {{NSLocalizedDescriptionKey, "No such file"}});
    EXPECT_EQ(described.localizedDescription(), "No such file");
    // what() must agree with the description, since a handler that catches std::exception sees
    // only that text.
    EXPECT_STREQ(described.what(), "No such file");

    NSError bare("com.qo.test", 42);
    EXPECT_EQ(bare.localizedDescription(), "The operation couldn\u2019t be completed. (com.qo.test error 42.)");
}

TEST(NSError, FileErrorsOfTheCocoaDomainSayWhatHappenedToTheFile) {
    // The underlying error travels in the user info as text, the domain and then the number, such
    // as NSPOSIXErrorDomain 5.
    const std::string posix = std::string(NSPOSIXErrorDomain) + " ";
    // Paths are cut to their last component, so /work/Folder.xib/ reads as Folder.xib despite the
    // closing slash; a save without permission also names the parent folder, out. Underlying error
    // 5 adds its system text in brackets, while 21 changes the sentence to say that the path is a
    // folder.
    struct Case {
        long code;
        std::map<std::string, std::string> userInfo;
        const char* description;
    } cases[] = {
        {NSFileReadNoSuchFileError, {{NSFilePathErrorKey, "/work/Main.storyboard"}},
         "The file \u201CMain.storyboard\u201D couldn\u2019t be opened because there is no such file."},
        {NSFileReadNoSuchFileError, {}, "The file couldn\u2019t be opened because there is no such file."},
        {NSFileReadNoPermissionError, {{NSFilePathErrorKey, "secret.xib"}},
         "The file \u201Csecret.xib\u201D couldn\u2019t be opened because you don\u2019t have permission to view it."},
        {NSFileReadUnknownError, {{NSFilePathErrorKey, "/work/X.xib"}}, "The file \u201CX.xib\u201D couldn\u2019t be opened."},
        {NSFileReadUnknownError, {{NSFilePathErrorKey, "/work/X.xib"}, {NSUnderlyingErrorKey, posix + "5"}},
         "The file \u201CX.xib\u201D couldn\u2019t be opened. (Input/output error)"},
        {NSFileReadUnknownError, {{NSFilePathErrorKey, "/work/Folder.xib/"}, {NSUnderlyingErrorKey, posix + "21"}},
         "The file \u201CFolder.xib\u201D couldn\u2019t be opened because it is a folder."},
        {NSFileNoSuchFileError, {{NSFilePathErrorKey, "/a/b"}}, "The file \u201Cb\u201D doesn\u2019t exist."},
        {NSFileWriteUnknownError, {{NSFilePathErrorKey, "/a/b.swift"}}, "The file \u201Cb.swift\u201D couldn\u2019t be saved."},
        {NSFileWriteNoPermissionError, {{NSFilePathErrorKey, "/out/b.swift"}},
         "You don\u2019t have permission to save the file \u201Cb.swift\u201D in the folder \u201Cout\u201D."},
        {NSFileWriteFileExistsError, {{NSFilePathErrorKey, "/out/b.swift"}},
         "The file \u201Cb.swift\u201D couldn\u2019t be saved because a file with the same name already exists."},
        {NSFileWriteOutOfSpaceError, {{NSFilePathErrorKey, "/out/b.swift"}},
         "The file \u201Cb.swift\u201D couldn\u2019t be saved because there isn\u2019t enough space."},
        // Other codes, and a description of the error's own, keep theirs.
        {3840, {{NSFilePathErrorKey, "/a/b"}}, "The operation couldn\u2019t be completed. (NSCocoaErrorDomain error 3840.)"},
        {NSFileReadNoSuchFileError, {{NSFilePathErrorKey, "/a/b"}, {NSLocalizedDescriptionKey, "Gone"}}, "Gone"},
    };
    for (const Case& c : cases) {
        NSError error(NSCocoaErrorDomain, c.code, c.userInfo);
        EXPECT_EQ(error.localizedDescription(), c.description) << c.code;
        EXPECT_STREQ(error.what(), c.description);
    }
    // The number is 260 here too, but the file wording belongs to the Cocoa domain, so another
    // domain gets the general sentence.
    EXPECT_EQ(NSError(NSPOSIXErrorDomain, NSFileReadNoSuchFileError).localizedDescription(),
              "The operation couldn\u2019t be completed. (NSPOSIXErrorDomain error 260.)");
}

TEST(NSError, BridgingKeepsAnNSErrorAndWrapsOtherExceptions) {
    try {
        throw NSError(NSCocoaErrorDomain, NSFileReadNoSuchFileError, {{NSFilePathErrorKey, "/tmp/x"}});
    } catch (const std::exception& error) {
        // The static type here is only std::exception, so from() has to look at the real type to
        // bring back the domain, code and user info.
        auto bridged = NSError::from(error);
        EXPECT_EQ(bridged.domain(), NSCocoaErrorDomain);
        EXPECT_EQ(bridged.code(), NSFileReadNoSuchFileError);
        EXPECT_EQ(bridged.userInfo(), (std::map<std::string, std::string>{{NSFilePathErrorKey, "/tmp/x"}}));
    }

    auto wrapped = NSError::from(DiskFull());
    // The domain is the bare class name, without the unnamed namespace around it.
    EXPECT_EQ(wrapped.domain(), "DiskFull");
    EXPECT_EQ(wrapped.localizedDescription(), "The disk is full");

    // A URL error keeps its domain and code, as the loading system's errors bridge.
    URLError timedOut(URLError::Code::timedOut);
    auto url = NSError::from(timedOut);
    EXPECT_EQ(url.domain(), NSURLErrorDomain);
    EXPECT_EQ(url.code(), -1001);
    EXPECT_EQ(url.localizedDescription(), timedOut.what());
}

TEST(NSException, CarriesNameReasonAndCallStack) {
    try {
        NSException::raise(NSInvalidArgumentException, "bad colour");
        // Reached only if raise returns, which would mean that nothing was thrown.
        FAIL();
    } catch (const NSException& exception) {
        EXPECT_EQ(exception.name(), NSInvalidArgumentException);
        EXPECT_EQ(exception.reason(), "bad colour");
        EXPECT_FALSE(exception.userInfo().has_value());
        EXPECT_FALSE(exception.callStackReturnAddresses().empty());
        EXPECT_EQ(exception.callStackSymbols().size(), exception.callStackReturnAddresses().size());
    }
    // With no reason given, what() falls back to the name.
    EXPECT_STREQ(NSException(NSRangeException).what(), "NSRangeException");
}
