#pragma once
// Base64 in the standard alphabet (padded, no line breaks) and the URL-safe form without padding.
#include "Foundation/Data.h"

#include <optional>
#include <string>
#include <string_view>

std::string base64EncodedString(const Data& data);
// None for text that is not padded standard Base64.
std::optional<Data> base64Decoded(std::string_view text);

std::string base64URLEncodedString(const Data& data);
// None for text that is not unpadded URL-safe Base64.
std::optional<Data> base64URLDecoded(std::string_view text);
