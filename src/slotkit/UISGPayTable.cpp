/*
 * Builds the pay table's two lists from the machine's symbols and lines, then scrolls through them
 * in pages. Show opens the dialog and has Build create the rows on the first show only. Build
 * leaves the row counts in symbolRows and lineRows, from which Page works out how many pages there
 * are. Both lists share one page number, so Prev and Next move them together.
 */
#include "slotkit/UISGPayTable.h"

#include "engine/Node.h"
#include "engine/NumberFormat.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "slotkit/KitDialog.h"
#include "slotkit/LineBadge.h"
#include "slotkit/SlotGame.h"
#include "slotkit/VexaAudioManager.h"
#include "slotkit/VexaObjectPool.h"

#include <algorithm>
#include <cmath>

namespace Vexa {

namespace {

// Height of one row in each list. The same value places the rows, sizes the content and sets the
// paging step, so it has to match the height of the row templates.
constexpr float kSymbolRow = 125.0f;
constexpr float kLineRow = 80.0f;

void FillLineHalf(gild::Node* half, int index, const Vexa::Line& line) {
    if (!half) {
        return;
    }
    const gild::Color colour = ToColor(line.color);
    if (gild::Node* id = half->Find("ID")) {
        if (auto* t = id->Get<gild::Text>()) {
            t->SetText(std::to_string(index + 1));
            t->color = colour;
        }
    }
    for (int c = 0; c < 5; ++c) {
        const std::string path = "Row" + std::to_string(line.Slots[static_cast<size_t>(c)]) +
                                 "/Image" + std::to_string(c);
        if (gild::Node* cell = half->Find(path)) {
            if (auto* image = cell->Get<gild::Image>()) {
                image->color = colour;
            }
        }
    }
}

} // namespace

std::string SymbolKindNote(const SlotEngine& machine, const Symbol& symbol) {
    switch (symbol.type) {
    case SymbolType::Normal:
        return "";
    case SymbolType::Wild:
        return "Wild: stands in for any paying symbol on a line.";
    case SymbolType::Wild2X:
        return "Wild x2: stands in for any paying symbol and doubles the line's win (two on "
               "a line: x4).";
    case SymbolType::Wild3X:
        return "Wild x3: stands in for any paying symbol and triples the line's win.";
    case SymbolType::WildFC:
        return "Full-column wild: turns its whole reel into wilds.";
    case SymbolType::Scatter: {
        std::string pays;
        // reward[k - 1] holds the free spins for k scatters. With five reels and reward {0, 0, 8,
        // 12, 20} the text becomes "3 = 8, 4 = 12, 5 = 20". Zero entries are left out, and if
        // nothing remains the note says "no award".
        for (int k = 3; k <= machine.ReelCount && k <= static_cast<int>(symbol.reward.size());
             ++k) {
            const int32_t spins = symbol.reward[static_cast<size_t>(k - 1)];
            if (spins > 0) {
                pays +=
                    (pays.empty() ? "" : ", ") + std::to_string(k) + " = " + std::to_string(spins);
            }
        }
        return "Scatter, anywhere: " + (pays.empty() ? std::string("no award") : pays) +
               " free spins. Free spins play by themselves at your bet, with no stake.";
    }
    case SymbolType::Bonus:
        return "Bonus: pays nothing itself; two or more make the next reels spin longer.";
    }
    return "";
}

UISGPayTable* UISGPayTable::instance = nullptr;

void UISGPayTable::OnWake() {
    instance = this;
    node().SetActive(false);
}

void UISGPayTable::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

void UISGPayTable::Show(SlotGame* machine) {
    UISGPayTable* p = instance;
    if (!p) {
        return;
    }
    // Must be set before Build, which reads the symbols and lines through it.
    p->game = machine;
    KitDialogShow(*p, p->Dialog);
    if (!p->built_) {
        p->Build();
    }
}

void UISGPayTable::Build() {
    built_ = true;
    if (!game || !templateSymbolItem || !templateLineItem || !rtSymbolScrollContent ||
        !rtLineScrollContent) {
        return;
    }
    int r = 0;
    // The paying symbols first, then every other kind with what it does.
    std::vector<size_t> order;
    // Two passes keep the table order within each group: types Wild, Normal, Scatter, Normal give
    // the order 1, 3, 0, 2.
    for (const bool paying : {true, false}) {
        for (size_t i = 0; i < game->Symbols.size(); ++i) {
            if ((game->Symbols[i].type == SymbolType::Normal) == paying) {
                order.push_back(i);
            }
        }
    }
    for (const size_t i : order) {
        const Symbol& s = game->Symbols[i];
        const bool paying = s.type == SymbolType::Normal;
        gild::Node* row = VexaObjectPool::Instantiate(templateSymbolItem, rtSymbolScrollContent);
        row->localPosition = {0, -kSymbolRow * static_cast<float>(r), 0};
        row->localScale = {1, 1, 1};
        // Named after the symbol's index in the machine's table, not after the row's place in the
        // list.
        row->SetName("Symbol" + std::to_string(i));
        if (gild::Node* pic = row->Find("Symbol")) {
            if (auto* image = pic->Get<gild::Image>(); image && s.templateNode) {
                if (auto* art = s.templateNode->Get<gild::Image>()) {
                    image->sprite = art->sprite;
                }
            }
        }
        // Reads reward[1] to reward[4], so a symbol needs at least five entries, even one that
        // does not pay on lines. A zero reward leaves its text blank.
        for (int k = 2; k <= 5; ++k) {
            if (gild::Node* n = row->Find("Text" + std::to_string(k))) {
                const int32_t reward = s.reward[static_cast<size_t>(k - 1)];
                n->Get<gild::Text>()->SetText(reward == 0 || !paying
                                                  ? ""
                                                  : std::to_string(k) + " = " +
                                                        gild::FormatNumber(reward, "#,##0"));
            }
        }
        if (gild::Node* note = row->Find("Note")) {
            // A row shows either rewards or the note: the reward texts are blank for the other
            // kinds, and the note is off for paying symbols.
            note->SetActive(!paying);
            note->Get<gild::Text>()->SetText(SymbolKindNote(*game, s));
        }
        ++r;
    }
    symbolRows = r;
    // The content grows with its rows: 9 symbols make it 9 x 125 = 1125 high.
    gild::UiRect(rtSymbolScrollContent)->SetSize(450, kSymbolRow * static_cast<float>(r));

    r = 0;
    for (size_t j = 0; j < game->Lines.size(); j += 2) {
        gild::Node* row = VexaObjectPool::Instantiate(templateLineItem, rtLineScrollContent);
        row->localPosition = {0, -kLineRow * static_cast<float>(r), 0};
        row->localScale = {1, 1, 1};
        row->SetName("Symbol" + std::to_string(j));
        FillLineHalf(row->Find("Left"), static_cast<int>(j), game->Lines[j]);
        gild::Node* right = row->Find("Right");
        if (j + 1 < game->Lines.size()) {
            FillLineHalf(right, static_cast<int>(j + 1), game->Lines[j + 1]);
        } else if (right) {
            right->SetActive(false);
        }
        ++r;
    }
    lineRows = r;
    gild::UiRect(rtLineScrollContent)->SetSize(450, kLineRow * static_cast<float>(r));
    page_ = 0;
    // A step of 0 puts both lists at their first page, now that the row counts are known.
    Page(0);
}

void UISGPayTable::Page(int delta) {
    // 9 symbol rows are 1125 high, and 1125 / 500 = 2.25 rounds up to 3 pages. An empty list still
    // counts as one page, which keeps the modulo below from dividing by zero.
    const int symbolPages =
        std::max(1, static_cast<int>(std::ceil(kSymbolRow * symbolRows / symbolPageHeight)));
    const int linePages =
        std::max(1, static_cast<int>(std::ceil(kLineRow * lineRows / linePageHeight)));
    const int pages = std::max(symbolPages, linePages);
    // Wraps at both ends. Adding pages keeps the left side from going negative, as % would keep
    // the sign: from page 0 of 3, Prev gives (0 - 1 + 3) % 3 = 2.
    page_ = (page_ + delta + pages) % pages;
    if (rtSymbolScrollContent) {
        // The list with fewer pages stays on its last one while the longer list pages on.
        const int p = std::min(page_, symbolPages - 1);
        // Rows are laid out towards negative y, so a positive y brings later ones into view. The
        // step is a whole number of rows: floor(500 / 125) = 4 rows, or 500 units a page.
        rtSymbolScrollContent->localPosition.y =
            static_cast<float>(p) * std::floor(symbolPageHeight / kSymbolRow) * kSymbolRow;
    }
    if (rtLineScrollContent) {
        const int p = std::min(page_, linePages - 1);
        rtLineScrollContent->localPosition.y =
            static_cast<float>(p) * std::floor(linePageHeight / kLineRow) * kLineRow;
    }
}

void UISGPayTable::OnButtonPrev() {
    VexaAudioManager::SoundPlay(0);
    Page(-1);
}

void UISGPayTable::OnButtonNext() {
    VexaAudioManager::SoundPlay(0);
    Page(1);
}

void UISGPayTable::OnButtonBackToGame() {
    VexaAudioManager::SoundPlay(0);
    Hide();
}

void UISGPayTable::Hide() {
    KitDialogHide(*this);
}

} // namespace Vexa
