#pragma once
// One entry of a machine's symbol table. A symbol's position in the table is its identity
// everywhere: in result cells, wins and the per-reel choosers.

#include "slotkit/SlotEnums.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace gild {
class Node;
}

namespace Vexa {

class Symbol {
public:
    /// Weights given per reel. `frequency` is a comma-separated text whose first ten fields
    /// are the weights of reels 0..9 (later fields are not read). Throws
    /// std::out_of_range when it has fewer than ten fields and std::invalid_argument for a
    /// field that is not a whole number; `reward` as for BaseSet.
    Symbol(std::string_view path, SymbolType type, std::string_view frequency,
           std::string_view reward);
    /// One weight for every reel.
    Symbol(std::string_view path, SymbolType type, int32_t frequency, std::string_view reward);

    /// Stores the type and the picture template, and parses the reward text: every
    /// comma-separated field in order into reward[0], reward[1], ... (fields not given stay
    /// 0). Throws std::out_of_range for more than ten fields and std::invalid_argument for a
    /// field that is not a whole number.
    void BaseSet(std::string_view path, SymbolType type, std::string_view reward);

    /// Stores the picture template: the resource path of the picture the reels show for
    /// this symbol ("slotkit/symbols/seven"). While the kit's object pool exists (a kit
    /// scene has run) the picture is also loaded and registered with the pool with 20
    /// copies, and `templateNode` is set; a path that names no picture gets no template
    /// (null). Without a pool (the design tools) only the path is stored.
    void SetTemplate(std::string_view templatePath);

    /// True for Wild, Wild2X and Wild3X. WildFC is not a wild here: the engine turns its
    /// reel into Wild cells before lines are read.
    bool IsWild() const;

    std::string prfab; ///< picture template (resource path); spelled as the kit spells it
    /// The pooled picture of `prfab` (owned by the pool), or null: see SetTemplate.
    gild::Node* templateNode = nullptr;
    SymbolType type = SymbolType::Normal;
    bool frequencyPerReel = false;       ///< weights were given per reel
    std::array<int32_t, 10> frequency{}; ///< weight on reel 0..9; 0 = never lands there
    /// reward[k-1]: line multiplier for a run of k matching reels; for a Scatter, the free
    /// spins awarded for k scatters anywhere in the window.
    std::array<int32_t, 10> reward{};
};

} // namespace Vexa
