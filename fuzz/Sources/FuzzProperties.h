#pragma once
// What must hold for any input, whatever its bytes: the fuzz targets stop on a failed property, and
// the regression tests run the same checks over the inputs that once failed them.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace ondrix::fuzz {

// Reads the bytes, parses the document and generates every top-level object, twice. A document that
// the reader or the parse entry rejects passes; an exception out of generation, a difference between
// the runs or a file name that is not a plain name is returned as the failure.
std::optional<std::string> checkConversion(const std::uint8_t* bytes, std::size_t size);

// Reads the bytes into the located node tree and tokenizes it. Every span lies inside the text and
// inside its parent, siblings follow each other, and the tokens lie inside the text without overlapping.
std::optional<std::string> checkReading(const std::uint8_t* bytes, std::size_t size);

// Makes every logger a silent one: the converter logs each problem of a document.
void silenceLogging();

}  // namespace ondrix::fuzz
