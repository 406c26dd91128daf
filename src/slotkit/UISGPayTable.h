#pragma once
// UISGPayTable: the pay table of the machine on screen, built from its own configuration
// on the first show: one row per paying symbol (its picture and "k = reward" for 2 .. 5
// matches, in bets per line), then one per other symbol with what it does (wilds and their
// multipliers, the full-column wild, the scatter's free spins, the bonus symbol), and the
// pay lines two to a row (number and a five-column picture of the path, in the line's
// colour). Prev and Next page through both lists.

#include "engine/Behaviour.h"

#include <cstdint>
#include <string>

namespace gild {
class Image;
class Node;
} // namespace gild

namespace Vexa {

class SlotEngine;
class SlotGame;
class Symbol;

/// What a symbol that does not pay on lines does, as the pay table says it ("" for a
/// paying symbol): "Scatter, anywhere: 3 = 8, 4 = 12, 5 = 20 free spins. ..."
std::string SymbolKindNote(const SlotEngine& machine, const Symbol& symbol);

class UISGPayTable : public gild::Behaviour {
public:
    static UISGPayTable* instance;

    SlotGame* game = nullptr;
    gild::Node* templateSymbolItem = nullptr; ///< "Symbol", "Text2" .. "Text5", "Note"
    gild::Node* templateLineItem = nullptr;   ///< "Left"/"Right", each "ID" and "Row<r>/Image<c>"
    gild::Image* Dialog = nullptr;
    gild::Node* rtSymbolScrollContent = nullptr;
    gild::Node* rtLineScrollContent = nullptr;
    float symbolPageHeight = 500.0f; ///< visible height of the symbol list
    float linePageHeight = 480.0f;   ///< visible height of the line list

    void OnWake() override;
    void OnDestroy() override;

    static void Show(SlotGame* game);
    void OnButtonPrev();
    void OnButtonNext();
    void OnButtonBackToGame();
    void Hide();

    /// Rows built so far (0 before the first show).
    int32_t symbolRows = 0;
    int32_t lineRows = 0;

private:
    void Build();
    void Page(int delta);
    bool built_ = false;
    int page_ = 0;
};

} // namespace Vexa
