#include "engine/platform/backend_sdl_url.h"

#include <SDL.h>

#include <string>

#include "engine/core/log.h"

namespace engine {
namespace {

constexpr std::string_view kScheme = "https://";

// The characters RFC 3986 lets an address hold; everything else would need percent-encoding.
bool IsAddressChar(char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    return std::string_view("-._~:/?#[]@!$&'()*+,;=%").find(c) != std::string_view::npos;
}

// The address as a log line may show it: nothing that would break the line or fake another.
std::string Printable(std::string_view url) {
    std::string out(url.substr(0, 200));
    for (char& c : out)
        if (c < 0x20 || c > 0x7e) c = '?';
    return out;
}

}  // namespace

bool IsHttpsAddress(std::string_view url) {
    if (!url.starts_with(kScheme)) return false;
    const std::string_view rest = url.substr(kScheme.size());
    const size_t hostEnd = rest.find_first_of("/?#");
    const std::string_view host = rest.substr(0, hostEnd);
    if (host.empty() || host.front() == '@' || host.front() == ':') return false;
    for (char c : url)
        if (!IsAddressChar(c)) return false;
    return true;
}

bool OpenUrl(std::string_view url) {
    if (!IsHttpsAddress(url)) {
        Log::Warning("open address: refused '" + Printable(url) + "': only https addresses open");
        return false;
    }
    // SDL hands the address to the system's opener as one argument; no shell reads it.
    const std::string address(url);
    if (SDL_OpenURL(address.c_str()) != 0) {
        Log::Warning("open address: " + address + " did not open: " + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace engine
