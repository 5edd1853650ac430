#pragma once

// Placed-object entries checked and built inside a small map, for the tests of object types.
#include <algorithm>
#include <string>
#include <vector>

#include "level/map_loader.h"

namespace map_test {

inline constexpr const char* kEntriesFile = "Maps/Test/Chapter1/Map_6.json";

/// A map of one straight segment holding `objects` (entries, comma separated).
inline std::string MapWith(const std::string& objects) {
    return R"({"id": 6, "segments": [{"name": "Path_1", "points": [[0,0],[10,0],[20,0],[30,0]]}], "objects": [)" +
           objects + "]}";
}

/// What loading that map reports.
inline std::vector<slowshot::MapProblem> Problems(const std::string& objects) {
    std::vector<slowshot::MapProblem> problems;
    slowshot::ParseMapDef(MapWith(objects), kEntriesFile, &problems);
    return problems;
}

/// Whether a problem of `severity` names `field`.
inline bool Has(const std::vector<slowshot::MapProblem>& problems, slowshot::MapProblem::Severity severity,
                const std::string& field) {
    return std::any_of(problems.begin(), problems.end(), [&](const slowshot::MapProblem& p) {
        return p.severity == severity && p.field == field;
    });
}

}  // namespace map_test
