#pragma once

#include <string_view>

namespace engine {

/// Whether `url` is an address OpenUrl opens: "https://", a host, then only the characters an
/// address may hold (no spaces, quotes, control characters or anything past ASCII).
bool IsHttpsAddress(std::string_view url);

/// Opens an https address with the system's handler (the browser, the store app), never through a
/// shell. Anything else is refused: a warning line and false. False too when the system cannot open it.
bool OpenUrl(std::string_view url);

}  // namespace engine
