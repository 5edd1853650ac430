#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"

namespace slowshot {

/// Authored text data; the game shows its texts as authored, so nothing here acts.
struct TextLocalization {
    std::string key;
    std::string txt_Text;
    std::string textStart;
    std::string textEnd;
    bool isUpcaseText = false;
};

class BaseLocalization : public engine::Component {
public:
    std::vector<TextLocalization> listTextLocalization;
    std::vector<std::string> txt_re_space;
    float Spacing = -10.0f;
};

}  // namespace slowshot
