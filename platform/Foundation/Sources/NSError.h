#pragma once
// A platform error: a domain, a code and user information with texts; thrown by failing platform calls.

#include <exception>
#include <map>
#include <string>

inline constexpr const char* NSPOSIXErrorDomain = "NSPOSIXErrorDomain";
inline constexpr const char* NSCocoaErrorDomain = "NSCocoaErrorDomain";
inline constexpr const char* NSLocalizedDescriptionKey = "NSLocalizedDescription";
inline constexpr const char* NSFilePathErrorKey = "NSFilePath";
// The error beneath, written as its domain, a space and its code ("NSPOSIXErrorDomain 21").
inline constexpr const char* NSUnderlyingErrorKey = "NSUnderlyingError";

// File-system codes of the Cocoa domain.
enum : long {
    NSFileNoSuchFileError = 4,
    NSFileReadUnknownError = 256,
    NSFileReadNoPermissionError = 257,
    NSFileReadNoSuchFileError = 260,
    NSFileReadTooLargeError = 263,
    NSFileWriteUnknownError = 512,
    NSFileWriteNoPermissionError = 513,
    NSFileWriteFileExistsError = 516,
    NSFileWriteOutOfSpaceError = 640,
};

class NSError : public std::exception {
public:
    NSError(std::string domain, long code, std::map<std::string, std::string> userInfo = {});

    // Domain NSPOSIXErrorDomain, the error number as code, strerror's text as description.
    static NSError posix(int errorNumber);
    // The platform's bridging of a thrown error: an NSError stays as it is; any other exception becomes an
    // error in the domain of its class's name, with code 1 and its what() as the description.
    static NSError from(const std::exception& error);

    const std::string& domain() const { return domain_; }
    long code() const { return code_; }
    const std::map<std::string, std::string>& userInfo() const { return userInfo_; }
    // The description entry of the user information; else, for the file codes of the Cocoa domain, the
    // platform's sentence about the file of NSFilePathErrorKey ("The file “Main.xib” couldn’t be opened
    // because there is no such file."), with the reason of an underlying POSIX error where the code alone
    // says none; else a generic text naming domain and code.
    std::string localizedDescription() const;

    const char* what() const noexcept override { return what_.c_str(); }

private:
    std::string domain_;
    long code_;
    std::map<std::string, std::string> userInfo_;
    std::string what_;
};
