#pragma once
// Text encodings for converting between bytes and text.
#include <string>

enum class NSStringEncoding {
  ascii = 1,
  utf8 = 4,
};

// The encoding's readable name, as the platform shows it ("Unicode (UTF-8)").
std::string localizedName(NSStringEncoding encoding);
