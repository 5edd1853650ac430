#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/remote_values.h"

namespace slowshot {

/// What reading one document of remote values found.
struct RemoteDocument {
    /// Nothing when the whole document is refused (not JSON, not an object).
    std::optional<RemoteValues> values;
    /// One line per fault, naming `source` and, for a refused value, its key.
    std::vector<std::string> problems;
};

/// Reads a flat JSON object of key -> number, text or switch. A key the defaults know must hold a
/// value of its default's kind (a whole number in 32 bits, any number, a text); a value of another
/// kind is refused on its own and the rest kept. `source` names the document in problems: an
/// address or a preference key, never anything secret.
RemoteDocument ParseRemoteDocument(std::string_view text, std::string_view source);

/// `values` as the JSON text ParseRemoteDocument reads back.
std::string DumpRemoteValues(const RemoteValues& values);

}  // namespace slowshot
