#pragma once
// An error wrapping any payload with the source file and line that raised it. Its text has the
// payload, "Source: " with the shortened path and line, and "App version: " when the bundle has one.

#include "vynRuntime/Describing.h"

#include <exception>
#include <source_location>
#include <string>
#include <utility>

namespace qo {

// The text of an AppError, from the payload's text and the raising position.
std::string appErrorDescription(const std::string& payload, const std::string& file, int line);

template <class T>
class AppError : public std::exception {
public:
    explicit AppError(T type, std::source_location where = std::source_location::current())
        : file_(where.file_name()), line_(static_cast<int>(where.line())), type_(std::move(type))
    {
    }
    AppError(T type, std::string file, int line) : file_(std::move(file)), line_(line), type_(std::move(type)) {}

    const std::string& file() const { return file_; }
    int line() const { return line_; }
    const T& type() const { return type_; }

    // Reads the bundle's version at every call.
    std::string description() const { return appErrorDescription(describing(type_), file_, line_); }
    std::string errorDescription() const { return description(); }
    const char* what() const noexcept override
    {
        try {
            what_ = description();
        } catch (...) {
        }
        return what_.c_str();
    }

private:
    std::string file_;
    int line_;
    T type_;
    mutable std::string what_;
};

} // namespace qo
