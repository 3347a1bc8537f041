/*
 * Models an imported framework as a plain value identified by its name, with equality and a hash
 * so that modules can be compared and kept in unordered containers.
 */
#pragma once
// A framework that generated code imports.

#include <cstddef>
#include <functional>
#include <string>

namespace ondrix {

struct Module {
    std::string name;

    // Only declared here, as Module is incomplete inside its own body.
    static const Module UIKit;
    static const Module AppKit;
    static const Module Cocoa;
    static const Module WatchKit;
    static const Module ARKit;
    static const Module SceneKit;
    static const Module MetalKit;
    static const Module SpriteKit;
    static const Module GLKit;
    static const Module WebKit;
    static const Module MapKit;
    static const Module AVKit;
    static const Module TVUIKit;
    static const Module AddressBook;
    static const Module Quartz;
    static const Module PDFKit;

    friend bool operator==(const Module&, const Module&) = default;
};

}  // namespace ondrix

template <>
struct std::hash<ondrix::Module> {
    // Hashes the one field that equality compares, so equal modules hash alike.
    std::size_t operator()(const ondrix::Module& module) const noexcept { return std::hash<std::string>()(module.name); }
};
