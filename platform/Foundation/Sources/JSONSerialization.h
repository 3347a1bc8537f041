#pragma once
// JSON text to bridged values and back. Objects keep the order of their keys unless sorted keys are
// asked for; numbers remember whether they were integers. Failures throw NSError (Cocoa domain).
#include "Foundation/Any.h"
#include "Foundation/Data.h"

class JSONSerialization {
public:
  enum ReadingOptions : unsigned { mutableContainers = 1, mutableLeaves = 2, fragmentsAllowed = 4 };
  enum WritingOptions : unsigned { prettyPrinted = 1, sortedKeys = 2, fragmentsAllowedWriting = 4,
                                   withoutEscapingSlashes = 8 };

  // Throws NSError 3840 for text that is not JSON (or, without fragmentsAllowed, not an array or object),
  // and for arrays and dictionaries nested deeper than maximumJSONNesting.
  static Any JSONObjectWithData(const Data& data, unsigned options = 0);
  // Pretty output indents by two spaces and writes "key" : value. Throws NSError 3851 for a value that
  // JSON cannot hold (dates, bytes, objects, non-text keys, non-finite numbers).
  static Data dataWithJSONObject(const Any& object, unsigned options = 0);
};
