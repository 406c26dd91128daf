#pragma once
// SavedNumberLabel: a label that always shows a stored number with thousands separators
// ("10,000,000"), after an optional prefix ("LEVEL "); it follows every change of the key,
// so a wallet on screen never lags behind the wallet in the store.

#include "engine/Behaviour.h"
#include "shell/SavedKeys.h"

#include <cstdint>
#include <string>

namespace gild {

class Text;

class SavedNumberLabel : public Behaviour {
public:
    /// The label written to (the node's own Text when null).
    Text* label = nullptr;
    saved::Key<int32_t> key{};
    /// The reader's default while the key is absent.
    int32_t fallback = 0;
    std::string prefix;

    /// 1234567 as "1,234,567" (a leading minus kept).
    static std::string Grouped(int64_t amount);

    void OnWake() override;
    void OnFrame() override;

private:
    int64_t shown_ = INT64_MIN;
};

} // namespace gild
