#pragma once
// Unicode normal forms of a text.

#include "Foundation/NSString.h"

// Canonical decomposition followed by canonical composition (NFC): canonically equivalent texts give the
// same code units.
NSString precomposedStringWithCanonicalMapping(const NSString& text);
