#pragma once
// Percent-encoding of texts placed in URLs (query values, path pieces).
#include <string>
#include <string_view>

namespace gobble::WebUtility {

// Every byte but the unreserved A-Z a-z 0-9 - . _ ~ becomes %XX (upper-case hex); multi-byte
// UTF-8 characters are encoded byte by byte.
std::string EscapeString(std::string_view text);
// The reverse: each %XX becomes its byte. A "%" not followed by two hex digits stays as it is.
// "+" is not a space here.
std::string UnescapeString(std::string_view text);

}  // namespace gobble::WebUtility
