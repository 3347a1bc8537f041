/*
 * Defines the shared framework constants declared in Module. A static object in another source
 * file can't count on them during its own initialization, since the language fixes no order
 * between files.
 */
#include "OndrixKit/Parsing/Elements/Base/Module.h"

namespace ondrix {

const Module Module::UIKit{"UIKit"};
const Module Module::AppKit{"AppKit"};
const Module Module::Cocoa{"Cocoa"};
const Module Module::WatchKit{"WatchKit"};
const Module Module::ARKit{"ARKit"};
const Module Module::SceneKit{"SceneKit"};
const Module Module::MetalKit{"MetalKit"};
const Module Module::SpriteKit{"SpriteKit"};
const Module Module::GLKit{"GLKit"};
const Module Module::WebKit{"WebKit"};
const Module Module::MapKit{"MapKit"};
const Module Module::AVKit{"AVKit"};
const Module Module::TVUIKit{"TVUIKit"};
const Module Module::AddressBook{"AddressBook"};
const Module Module::Quartz{"Quartz"};
const Module Module::PDFKit{"PDFKit"};

}  // namespace ondrix
