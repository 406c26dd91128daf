/*
 * Parses one symbol's table entry from configuration text into fixed arrays of ten weights and ten
 * rewards. Both constructors go through BaseSet for type, picture and rewards, then fill the
 * weights either field by field or with one shared value. Malformed text throws, so a constructor
 * leaves no half-parsed symbol behind.
 */
#include "slotkit/Symbol.h"

#include "slotkit/TextFields.h"
#include "slotkit/VexaObjectPool.h"

#include <stdexcept>

namespace Vexa {

namespace {
constexpr float kArtSize = 160.0f; // the symbol pictures are drawn 160 x 160
}

Symbol::Symbol(std::string_view path, SymbolType type, std::string_view frequency,
               std::string_view reward) {
    BaseSet(path, type, reward);
    frequencyPerReel = true;
    const auto fields = SplitFields(frequency);
    // Only a short text is refused, as each of the ten weights needs a field; the parameter hides
    // the member of the same name, hence this->.
    if (fields.size() < this->frequency.size()) {
        throw std::out_of_range("frequency text \"" + std::string(frequency) + "\" has " +
                                std::to_string(fields.size()) + " fields, 10 are needed");
    }
    for (size_t reel = 0; reel < this->frequency.size(); ++reel) {
        this->frequency[reel] = ParseInt32(fields[reel]);
    }
}

Symbol::Symbol(std::string_view path, SymbolType type, int32_t frequency, std::string_view reward) {
    BaseSet(path, type, reward);
    frequencyPerReel = false;
    this->frequency.fill(frequency);
}

void Symbol::BaseSet(std::string_view path, SymbolType type, std::string_view reward) {
    this->type = type;
    SetTemplate(path);
    const auto fields = SplitFields(reward);
    if (fields.size() > this->reward.size()) {
        throw std::out_of_range("reward text \"" + std::string(reward) + "\" has " +
                                std::to_string(fields.size()) + " fields, at most 10 are allowed");
    }
    // Clearing first keeps rewards of an earlier call from surviving a shorter text: "0,0,5" sets
    // reward[2] to 5 and leaves reward[3] to reward[9] at 0.
    this->reward.fill(0);
    for (size_t i = 0; i < fields.size(); ++i) {
        this->reward[i] = ParseInt32(fields[i]);
    }
}

void Symbol::SetTemplate(std::string_view templatePath) {
    prfab = std::string(templatePath);
    templateNode = VexaObjectPool::PictureTemplate(prfab, {kArtSize, kArtSize}, false);
}

bool Symbol::IsWild() const {
    return type == SymbolType::Wild || type == SymbolType::Wild2X || type == SymbolType::Wild3X;
}

} // namespace Vexa
