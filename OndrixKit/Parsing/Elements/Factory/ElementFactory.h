#pragma once
// The element factory: one table from object tags to element classes, with the AppKit or UIKit class
// chosen by the document's runtime where both toolkits use a tag. Its entry, makeElement(), is declared
// with the maker interface, which is what the layers beneath the factory include.

#include "OndrixKit/Parsing/Elements/Base/ElementMaker.h"
