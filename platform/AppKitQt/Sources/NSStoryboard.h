#pragma once
// Storyboards and nibs. Every screen is built in code, so they hold nothing: a storyboard has no
// controllers and a nib no objects.

#include "Foundation/NSObject.h"

#include <memory>
#include <string>
#include <vector>

class NSStoryboard : public NSObject {
public:
    // The bundle is not used.
    static std::shared_ptr<NSStoryboard> storyboardWithName(std::string name, const void* bundle = nullptr);
    explicit NSStoryboard(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    // None.
    std::shared_ptr<NSObject> instantiateInitialController() const { return nullptr; }
    // None, whatever the identifier.
    std::shared_ptr<NSObject> instantiateControllerWithIdentifier(const std::string&) const { return nullptr; }

private:
    std::string name_;
};

class NSNib : public NSObject {
public:
    // The bundle is not used.
    explicit NSNib(std::string nibName, const void* bundle = nullptr) : name_(std::move(nibName)) { (void)bundle; }

    const std::string& name() const { return name_; }
    // Fails: there is nothing to load. The list, when given, is emptied.
    bool instantiateWithOwner(const NSObject* owner, std::vector<std::shared_ptr<NSObject>>* topLevelObjects) const;

private:
    std::string name_;
};
