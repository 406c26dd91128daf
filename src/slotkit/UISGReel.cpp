/*
 * Spins one reel by sliding its node down and recycling pictures, so a few slots look like an
 * endless strip. Whenever the node has moved one step, Move puts it back up by that step and
 * SymbolShiftDown hands each picture to the slot below. Spin resets the state, ApplyResult
 * supplies the values to land on, and once InStop is set and the minimum distance is covered, Move
 * feeds those values in, overshoots and settles at y = 0. A full-column wild is a separate
 * overlay, SymbolFC, lying over ordinary Wild pictures.
 */
#include "slotkit/UISGReel.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/ui/RectTransform.h"
#include "slotkit/SlotGame.h"
#include "slotkit/VexaObjectPool.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace Vexa {

namespace {

// The names are built once and reused, as pictures are renamed on every shift. Out-of-range slots
// are clamped to the first or last name.
const std::string& SlotName(int slot) {
    static const std::array<std::string, kMaxRows + 1> names = [] {
        std::array<std::string, kMaxRows + 1> n;
        for (size_t i = 0; i < n.size(); ++i) {
            n[i] = "Symbol" + std::to_string(i);
        }
        return n;
    }();
    return names[static_cast<size_t>(std::clamp(slot, 0, kMaxRows))];
}

bool IsType(const SlotGame& game, int32_t symbol, SymbolType type) {
    return symbol >= 0 && static_cast<size_t>(symbol) < game.Symbols.size() &&
           game.Symbols[static_cast<size_t>(symbol)].type == type;
}

} // namespace

void UISGReel::OnWake() {
    tr = &node();
}

void UISGReel::OnFrame() {
    Move(gild::Time::Delta());
}

void UISGReel::Init(SlotGame* engine, int x) {
    tr = &node();
    game = engine;
    ID = x;
    // The pooled pictures must go back before assign overwrites the pointers to them.
    ReturnSymbols();
    // One slot more than the visible rows: the spare on top holds the picture that slides in next.
    const size_t slots = static_cast<size_t>(game->RowCount) + 1;
    Symbols.assign(slots, nullptr);
    shown.assign(slots, -1);
    SymbolPos.assign(slots, gild::Vec3{});
    FinalValues.assign(static_cast<size_t>(game->RowCount), 0);
    for (size_t j = 0; j < slots; ++j) {
        SetSymbol(static_cast<int>(j), 0);
    }
}

void UISGReel::SetSymbol(int slot, int32_t symbol) {
    // A negative slot turns into a huge size_t, so the one size check below catches it as well.
    const auto s = static_cast<size_t>(slot);
    if (s >= Symbols.size()) {
        return;
    }
    VexaObjectPool::Unspawn(Symbols[s]);
    // Cleared up front so that the early returns below leave an empty slot rather than a pointer
    // to a picture already given back.
    Symbols[s] = nullptr;
    shown[s] = -1;
    int32_t drawn = symbol;
    // A single cell shows a full-column wild as a plain Wild; the tall picture is added by
    // SymbolShiftDown.
    if (IsType(*game, symbol, SymbolType::WildFC)) {
        drawn = game->GetSymbolIdxByType(SymbolType::Wild);
    }
    if (drawn < 0 || static_cast<size_t>(drawn) >= game->Symbols.size()) {
        gild::Log::Error("reel {}: symbol {} cannot be drawn (no such symbol)", ID, symbol);
        return;
    }
    gild::Node* picture = game->Symbols[static_cast<size_t>(drawn)].templateNode;
    if (!picture) {
        gild::Log::Error("reel {}: symbol {} has no picture", ID, drawn);
        return;
    }
    gild::Node* image = VexaObjectPool::Spawn(picture, tr, SymbolPos[s]);
    image->localScale = {1, 1, 1};
    const auto size = static_cast<float>(game->SymbolSize);
    gild::UiRect(image)->SetSize(size, size);
    image->SetName(SlotName(slot));
    Symbols[s] = image;
    shown[s] = drawn;
}

void UISGReel::SetSymbolRandom() {
    for (int j = 0; j <= game->RowCount; ++j) {
        SetSymbol(j, GetRandom());
    }
}

int32_t UISGReel::GetRandom() const {
    const int n = static_cast<int>(game->Symbols.size());
    // With no symbols the result is -1, which SetSymbol logs and leaves undrawn.
    return n > 0 ? gild::Random::Range(0, n) : -1;
}

void UISGReel::SymbolScaleReset() {
    for (gild::Node* image : Symbols) {
        if (image) {
            image->localScale = {1, 1, 1};
        }
    }
    if (SymbolFC) {
        SymbolFC->localScale = {1, 1, 1};
    }
}

void UISGReel::ReturnSymbols() {
    for (gild::Node*& image : Symbols) {
        VexaObjectPool::Unspawn(image);
        image = nullptr;
    }
    std::fill(shown.begin(), shown.end(), -1);
    VexaObjectPool::Unspawn(SymbolFC);
    SymbolFC = nullptr;
}

void UISGReel::Spin() {
    Speed = 0.0f;
    SpinCount = 0;
    StopOffset = -2;
    bSlotIndicateFirst = false;
    bWildFCExist = false;
    // A working copy, since Move counts it down during the stop.
    MinimumRotateDistance = game->MinimumRotateDistance;
    tr->localPosition.y = 0.0f;
    SetSymbol(game->RowCount, GetRandom());
    InDamping = false;
    InSpin = true;
    InStop = false;
}

void UISGReel::ApplyResult(const std::vector<int32_t>& values) {
    // Value j ends up in slot j. Move reads indices 0 to RowCount - 1, so the vector needs at
    // least RowCount values.
    FinalValues = values;
    bWildFCExist = std::any_of(values.begin(), values.end(),
                               [&](int32_t v) { return IsType(*game, v, SymbolType::WildFC); });
    if (bWildFCExist) {
        const int32_t wild = game->GetSymbolIdxByType(SymbolType::Wild);
        for (int32_t& v : FinalValues) {
            if (IsType(*game, v, SymbolType::WildFC)) {
                v = wild; // -1 without a Wild: SetSymbol logs it and draws nothing
            }
        }
    }
}

void UISGReel::SymbolShiftDown(int32_t value) {
    SpinCount += 1;
    const int rows = game->RowCount;
    const float step = game->SymbolSizePlusMargin;
    // StopOffset is -1 in the shift that brings in FinalValues[0], so the overlay enters level
    // with that picture and comes down with the column to cover it.
    if (bWildFCExist && !SymbolFC && StopOffset == -1) {
        const Symbol* column = game->GetSymbolByType(SymbolType::WildFC);
        gild::Node* picture = game->columnTemplate ? game->columnTemplate
                              : column             ? column->templateNode
                                                   : nullptr;
        if (!column) {
            gild::Log::Info("No Wild-FullColumn found!!!");
        } else if (picture) {
            SymbolFC = VexaObjectPool::Spawn(picture, tr, {0, static_cast<float>(rows) * step, 0});
            SymbolFC->localScale = {1, 1, 1};
            // Height of all rows less the margin after the last: 3 rows at a step of 110 with a
            // margin of 10 give 320.
            gild::UiRect(SymbolFC)->SetSize(static_cast<float>(game->SymbolSize),
                                            static_cast<float>(rows) * step -
                                                static_cast<float>(game->MarginSize));
            SymbolFC->SetName("SymbolFC");
        }
    }
    // An overlay left from the previous spin has moved down by all the rows after this many
    // shifts, so it is out of the column and can go back to the pool.
    if (SymbolFC && SpinCount == rows) {
        VexaObjectPool::Unspawn(SymbolFC);
        SymbolFC = nullptr;
    }
    VexaObjectPool::Unspawn(Symbols[0]);
    for (int j = 0; j < rows; ++j) {
        Symbols[static_cast<size_t>(j)] = Symbols[static_cast<size_t>(j) + 1];
        shown[static_cast<size_t>(j)] = shown[static_cast<size_t>(j) + 1];
    }
    // The top picture now also belongs to the slot below. Without this reset SetSymbol would
    // return it to the pool while it is still in use.
    Symbols[static_cast<size_t>(rows)] = nullptr;
    SetSymbol(rows, value);
    for (int j = 0; j <= rows; ++j) {
        if (gild::Node* image = Symbols[static_cast<size_t>(j)]) {
            // Each picture drops one step within the node just as the node goes up one step, so
            // nothing jumps on screen.
            image->localPosition = SymbolPos[static_cast<size_t>(j)];
            image->SetName(SlotName(j));
        }
    }
    if (SymbolFC) {
        // Newly spawned pictures may come after the overlay in child order, so it is made the last
        // child again.
        SymbolFC->SetSiblingIndex(static_cast<int>(tr->children().size()) - 1);
    }
}

void UISGReel::MoveOverlayDown(float step) {
    if (SymbolFC) {
        SymbolFC->localPosition.y -= step;
    }
}

void UISGReel::Move(float frameTime) {
    if (!InSpin) {
        return;
    }
    // The cap limits how far a long frame can carry the reel, as a call performs one shift at
    // most.
    const float dt = std::min(frameTime, 0.1f);
    const float step = game->SymbolSizePlusMargin;
    const int rows = game->RowCount;
    float y = tr->localPosition.y;
    // After InStop the reel keeps running on random symbols until the minimum distance is used up.
    if (!InStop || MinimumRotateDistance > 0.0f) {
        Speed += game->Acceleration * dt;
        if (Speed >= game->SpeedMax) {
            Speed = game->SpeedMax;
        }
        const float move = dt * Speed;
        if (InStop) {
            MinimumRotateDistance -= move;
        }
        y -= move;
        if (y < -step) {
            // The overlay hangs on the node too and must make up for the jump. It moves before the
            // shift, so an overlay spawned in that shift keeps its starting height.
            MoveOverlayDown(step);
            y += step;
            SymbolShiftDown(GetRandom());
        }
    } else {
        const float move = dt * Speed;
        if (StopOffset < rows) {
            y -= move;
            if (y < -step) {
                MoveOverlayDown(step);
                // With 3 rows StopOffset runs from -2 to 2: a random symbol, then FinalValues 0, 1
                // and 2, then another random one. Those five shifts leave the values in slots 0 to
                // 2 and the last random symbol in the spare slot.
                const int32_t next = StopOffset >= -1 && StopOffset <= rows - 2
                                         ? FinalValues[static_cast<size_t>(StopOffset + 1)]
                                         : GetRandom();
                y += step;
                SymbolShiftDown(next);
                StopOffset += 1;
            }
        } else if (!InDamping) {
            y -= move;
            // The slide goes on past the rest position by DampingHeight before the reel springs
            // back.
            if (y < -game->DampingHeight) {
                InDamping = true;
            }
        } else if (std::isinf(y) || static_cast<int>(y) != 0) {
            // Covers a share of the remaining way: y = -20 with BoundSpeed 10 and a 0.05 s frame
            // gives a share of 0.5 and y = -10. The clamp to 1 keeps a long frame from
            // overshooting.
            y += (0.0f - y) * std::clamp(game->BoundSpeed * frameTime, 0.0f, 1.0f);
        } else {
            y = 0.0f;
            InSpin = false;
            InStop = false;
        }
    }
    tr->localPosition.y = y;
}

} // namespace Vexa
