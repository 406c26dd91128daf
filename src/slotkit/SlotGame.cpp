/*
 * Runs a slot machine on screen: it builds reels and line badges, takes the stake, stops the reels
 * one by one and then presents the result. Spin only starts the motion; OnFrame carries it on,
 * through SpinStep until the last reel has stopped and CheckWin has booked the win, then through
 * PresentStep, which walks the banner kinds in order. InSpin, InResult and InSplashShow say which
 * phase is running, while ActiveReel and SplashActive hold the position within it. Begin must have
 * run before the first spin.
 */
#include "slotkit/SlotGame.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Polyline.h"
#include "engine/ui/RectTransform.h"
#include "slotkit/LineBadge.h"
#include "slotkit/UISGReel.h"
#include "slotkit/VexaObjectPool.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>

namespace Vexa {

namespace {

constexpr Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};
constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// The cast holds because MarkerCreate stores LineBadge pointers in the markers. A null pointer
// stays null.
LineBadge* BadgeOf(const Marker& m) {
    return static_cast<LineBadge*>(m.go);
}

} // namespace

SlotGame* SlotGame::instance = nullptr;

void SlotGame::OnWake() {
    instance = this;
    tr = &node();
    SplashCount.fill(0);
}

void SlotGame::OnDestroy() {
    // If another machine has woken since, instance points to that one and must be left alone.
    if (instance == this) {
        instance = nullptr;
    }
}

void SlotGame::OnStart() {
    Begin();
}

void SlotGame::Begin() {
    // Begin may be called ahead of OnStart; the second call then does nothing, so the markers and
    // game totals are not set up twice.
    if (begun_) {
        return;
    }
    begun_ = true;
    CreateChoice();
    SymbolSizePlusMargin = static_cast<float>(SymbolSize + MarginSize);
    DampingHeight = static_cast<float>(SymbolSize) * 0.4f;
    // The badges must exist before LineSet colours them, and LineSet must come before BetSet,
    // whose total stake uses the line count.
    MarkerCreate();
    LineSet(LineMin);
    BetSet(0);
    SetRandomSymbolToReel();
    MatchLineHide();
    if (line) {
        // One point per reel and one extra at each end, where the line reaches its badge.
        line->points.assign(Reels.size() + 2, gild::Vec2{});
    }
    gameResult.ResetGame();
    SetRunning(true);
}

// ---- layout ------------------------------------------------------------------------------

void SlotGame::DestroyReels() {
    for (UISGReel* reel : Reels) {
        // Symbols are handed back before the reel's node is destroyed, while the reel can still be
        // used.
        reel->ReturnSymbols();
        reel->node().Destroy();
    }
    Reels.clear();
}

void SlotGame::SetReelCount(int n) {
    // Set here as well as in OnWake, so the reels can be built before the component has woken.
    tr = &node();
    n = std::clamp(n, kMinReels, kMaxReels);
    DestroyReels();
    ReelCount = n;
    VexaObjectPool::Refill();
    gild::Node* parent = reelWindow ? reelWindow : tr;
    for (int x = 0; x < n; ++x) {
        gild::Node* r = parent->CreateChild("Reel" + std::to_string(x));
        gild::UiRect(r)->SetSize(static_cast<float>(SymbolSize), static_cast<float>(SymbolSize));
        auto* reel = r->Add<UISGReel>();
        reel->Init(this, x);
        Reels.push_back(reel);
    }
    RepositionSymbols();
}

void SlotGame::SetRowCount(int n) {
    RowCount = std::clamp(n, kMinRows, kMaxRows);
    // The reels themselves are kept: each gives up its symbols and is set up again under its own
    // ID with the new row count.
    for (UISGReel* reel : Reels) {
        reel->ReturnSymbols();
        reel->Init(this, reel->ID);
    }
    RepositionSymbols();
}

void SlotGame::SetSymbolSize(int n) {
    SymbolSize = n;
    RepositionSymbols();
}

void SlotGame::SetMarginSize(int n) {
    MarginSize = n;
    RepositionSymbols();
}

void SlotGame::RepositionSymbols() {
    const auto step = static_cast<float>(SymbolSize + MarginSize);
    const auto reels = static_cast<float>(Reels.size());
    for (size_t x = 0; x < Reels.size(); ++x) {
        UISGReel* reel = Reels[x];
        // Centres the reels on their parent. Five reels of size 100 with a margin of 10 have a
        // step of 110 and stand at -220, -110, 0, 110 and 220.
        reel->node().localPosition = {-(reels - 1) * step / 2 + static_cast<float>(x) * step, 0, 0};
        for (size_t j = 0; j < reel->SymbolPos.size(); ++j) {
            // The visible rows are centred in the same way; positions from RowCount on continue at
            // the same step beyond the window.
            reel->SymbolPos[j] = {
                0, -static_cast<float>(RowCount - 1) * step / 2 + static_cast<float>(j) * step, 0};
            if (gild::Node* image = reel->Symbols[j]) {
                image->localPosition = reel->SymbolPos[j];
                gild::UiRect(image)->SetSize(static_cast<float>(SymbolSize),
                                             static_cast<float>(SymbolSize));
            }
        }
    }
}

// Gives the cell's position relative to tr by adding up the local positions of the nodes in
// between, for use as a point of the win line.
gild::Vec2 SlotGame::CellPosition(int reel, int row) const {
    const UISGReel* r = Reels[static_cast<size_t>(reel)];
    gild::Vec3 p = r->node().localPosition + r->SymbolPos[static_cast<size_t>(row)];
    for (const gild::Node* n = r->node().parent(); n && n != tr; n = n->parent()) {
        p = p + n->localPosition; // the window is unscaled and unrotated
    }
    return {p.x, p.y};
}

// ---- play --------------------------------------------------------------------------------

bool SlotGame::Spinable() const {
    // Stricter than Spin: it is also false while a result is being presented, which Spin itself
    // does not test.
    return !InSpin && !InResult && (FreeSpinDue() || Gold >= TotalBet);
}

SlotReturnCode SlotGame::Spin() {
    if (InSpin) {
        return SlotReturnCode::InSpin;
    }
    // A paid spin needs its stake covered; a free spin of a running series takes none, so
    // a low balance never stalls a series.
    const bool free = FreeSpinDue();
    if (!free && Gold < TotalBet) {
        return SlotReturnCode::NoGold;
    }
    // Checked before any stake is taken. Below, BetTable is indexed with Bet, and SpinStep later
    // uses Reels[0].
    if (BetTable.empty() || Reels.empty()) {
        gild::Log::Error("a machine without bets or reels cannot spin");
        return SlotReturnCode::NoGold;
    }
    // Lines and bet are copied at the start, so changing them while the reels turn does not alter
    // what this spin pays.
    gameResult.Line = Line;
    gameResult.RealBet = BetTable[static_cast<size_t>(Bet)];
    gameResult.Spin(); // ends a series that has run out
    // Read after gameResult.Spin(), which may just have closed a series. A count of 0 marks a paid
    // spin; during a series no stake is taken and GameWin keeps adding up.
    if (gameResult.FreeSpinCount == 0) {
        gameResult.GameWin = 0.0f;
        Gold -= TotalBet;
    }
    SplashCount.fill(0);
    MatchLineHide();
    for (UISGReel* reel : Reels) {
        reel->SymbolScaleReset();
        reel->Spin();
    }
    // -1 means that all reels are turning and no result has been applied yet.
    ActiveReel = -1;
    SpinAge = 0.0f;
    InSpin = true;
    return SlotReturnCode::Success;
}

// Wraps at both ends, for stepping buttons. With LineMin 1 and 20 lines, 21 becomes 1 and 0
// becomes 20.
void SlotGame::LineSet(int n) {
    const auto count = static_cast<int32_t>(Lines.size());
    Line = n;
    if (n > count) {
        Line = LineMin;
    } else if (n < LineMin) {
        Line = count;
    }
    TotalBet = RealBet * static_cast<float>(Line);
    for (size_t i = 0; i < Markers.size(); ++i) {
        LineBadge* badge = BadgeOf(Markers[i]);
        if (!badge) {
            continue;
        }
        // Marker i belongs to line i, and the first Line lines are the active ones.
        const bool active = static_cast<int32_t>(i) < Line;
        badge->SetImageColor(active ? Lines[i].color : kGrey);
        badge->SetTextColor(active ? kWhite : kGrey);
    }
}

// Takes an index into BetTable, not an amount, and wraps like LineSet: with five bets, 5 becomes 0
// and -1 becomes 4.
void SlotGame::BetSet(int b) {
    const auto count = static_cast<int>(BetTable.size());
    // Without bets everything is zeroed, and Spin refuses to start.
    if (count == 0) {
        Bet = 0;
        RealBet = 0.0f;
        TotalBet = 0.0f;
        return;
    }
    Bet = b;
    if (b >= count) {
        Bet = 0;
    } else if (b < 0) {
        Bet = count - 1;
    }
    RealBet = BetTable[static_cast<size_t>(Bet)];
    TotalBet = RealBet * static_cast<float>(Line);
}

void SlotGame::MarkerCreate() {
    for (const Marker& m : Markers) {
        if (LineBadge* badge = BadgeOf(m)) {
            badge->node().Destroy();
        }
    }
    Markers.clear();
    if (!prefMarker) {
        return;
    }
    for (size_t i = 0; i < Lines.size(); ++i) {
        gild::Node* copy = VexaObjectPool::Instantiate(prefMarker, tr);
        char name[16];
        std::snprintf(name, sizeof name, "Marker %02d", static_cast<int>(i));
        copy->SetName(name);
        copy->localScale = {1, 1, 1};
        auto* badge = copy->Add<LineBadge>();
        badge->Bind();
        Markers.emplace_back(static_cast<int32_t>(i), Lines[i], badge);
    }
    // The pointers are taken only after all markers have been added, since growing the vector
    // could move them.
    std::vector<Marker*> order;
    for (Marker& m : Markers) {
        order.push_back(&m);
    }
    // Shuffles only the badge places. Markers keeps its line order, which LineSet and
    // WinLineShowStep rely on when they index it by line.
    for (size_t i = order.size(); i > 1; --i) {
        std::swap(order[i - 1],
                  order[static_cast<size_t>(gild::Random::Range(0, static_cast<int>(i)))]);
    }
    const int n = static_cast<int>(order.size());
    const int h = n / 2;
    for (int k = 0; k < n; ++k) {
        // The first half goes left, the rest right, and odd and even badges alternate between two
        // columns. With 20 badges each side has slots 0 to 9, placed from -5 to 4 steps.
        const bool left = k < h;
        const int slot = left ? k : k - h;
        const float x = left ? (k % 2 == 0 ? -515.0f : -489.0f) : (k % 2 == 0 ? 489.0f : 515.0f);
        const float y = kBadgeStep * static_cast<float>(slot - n / 4);
        BadgeOf(*order[static_cast<size_t>(k)])->node().localPosition = {x, y, 0};
    }
    if (imgSelection) {
        // The new badges have joined the children, so the selection frame is moved back to the
        // last place.
        imgSelection->node().SetSiblingIndex(static_cast<int>(tr->children().size()) - 1);
    }
}

void SlotGame::SetRandomSymbolToReel() {
    for (UISGReel* reel : Reels) {
        reel->SetSymbolRandom();
    }
}

void SlotGame::MatchLineHide() {
    // Hiding only sets the alpha to 0; WinLineShowStep makes both visible again by giving them the
    // line's colour.
    const gild::Color clear(1, 1, 1, 0);
    if (line) {
        line->color = clear;
    }
    if (imgSelection) {
        imgSelection->color = clear;
    }
}

void SlotGame::ApplyResult() {
    Deck = GetDeck();
    const auto rows = static_cast<size_t>(RowCount);
    std::vector<int32_t> cells(rows);
    for (size_t x = 0; x < Reels.size(); ++x) {
        // The deck is stored reel by reel, so each reel's cells are one consecutive block of
        // RowCount entries.
        std::copy_n(Deck.begin() + static_cast<std::ptrdiff_t>(x * rows), rows, cells.begin());
        Reels[x]->ApplyResult(cells);
    }
    // Anticipation: once two scatters or two bonus symbols are on the reels already
    // passed, every later reel runs the long distance.
    int scatters = 0;
    int bonuses = 0;
    bool first = true;
    for (size_t x = 0; x < Reels.size(); ++x) {
        // Tested before the reel's own cells are counted. With scatters on reels 0 and 2, reels 3
        // and 4 run long, and reel 3 is marked as the first.
        if (scatters >= 2 || bonuses >= 2) {
            Reels[x]->MinimumRotateDistance = MinimumRotateDistancePredict;
            Reels[x]->bSlotIndicateFirst = first;
            first = false;
        }
        for (size_t y = 0; y < rows; ++y) {
            const int32_t cell = Deck[x * rows + y];
            // The grid has not been checked yet at this point, so a cell outside the symbol table
            // is passed over.
            if (cell < 0 || static_cast<size_t>(cell) >= Symbols.size()) {
                continue;
            }
            scatters += Symbols[static_cast<size_t>(cell)].type == SymbolType::Scatter ? 1 : 0;
            bonuses += Symbols[static_cast<size_t>(cell)].type == SymbolType::Bonus ? 1 : 0;
        }
    }
}

void SlotGame::CheckWin() {
    try {
        CheckSpinWin(Deck, gameResult);
    } catch (const std::exception& e) {
        // A grid the tables cannot read pays nothing; the player sees a spin without a win.
        gild::Log::Error("the result could not be evaluated: {}", e.what());
        gameResult.ResetSpin();
    }
    WinOffset = 0;
    WinShowAge = 0.0f;
    // The win is credited at once; the banners that follow only present it.
    Gold += gameResult.SpinWin;
    SplashCount.fill(0);
    for (const WinItem& w : gameResult.Wins) {
        // Asks for a run across all reels, whatever their number, not for five in particular.
        if (w.Matches == static_cast<int32_t>(Reels.size())) {
            SplashCount[0] = 1;
        }
    }
    SplashCount[2] = gameResult.SpinWin > 0.001f ? 1 : 0;
    SplashCount[3] = gameResult.NewFreeSpinCount > 0 ? 1 : 0;
    // Both counts already include this spin's award, so free spins won on the last spin of a
    // series extend it and hold back the end banner.
    SplashCount[4] = gameResult.FreeSpinTotalCount > 0 &&
                             gameResult.FreeSpinCount > gameResult.FreeSpinTotalCount
                         ? 1
                         : 0;
    SplashActive = 0;
    InResult = true;
}

// To be called by whoever shows the banners, once a banner is done. PresentStep waits for it, then
// goes on with the next kind.
void SlotGame::AcknowledgeSplash(int32_t kind) {
    if (kind >= 0 && kind < static_cast<int32_t>(SplashCount.size())) {
        SplashCount[static_cast<size_t>(kind)] = 0;
    }
    SplashActive += 1;
    InSplashShow = false;
}

// ---- the frame ---------------------------------------------------------------------------

void SlotGame::OnFrame() {
    const float dt = gild::Time::Delta();
    // Winning lines are animated here frame by frame; the other banners are left to the listeners.
    if (InSplashShow && SplashActive == static_cast<int32_t>(SplashType::Line)) {
        WinLineShowStep(dt);
    }
    if (InSpin) {
        SpinStep(dt);
    } else {
        PresentStep();
    }
}

void SlotGame::WinLineShowStep(float dt) {
    // Clearing the count is enough to move on: PresentStep finds 0 and steps to the next kind.
    if (gameResult.Wins.empty()) {
        InSplashShow = false;
        SplashCount[2] = 0;
        return;
    }
    const WinItem& w = gameResult.Wins[static_cast<size_t>(WinOffset)];
    const Vexa::Line& L = Lines[static_cast<size_t>(w.Line)];
    // Builds a triangle wave with WinShowBlinkCount pulses per period. For a period of 1 and two
    // pulses, age 0.25 gives t = 1 and scale 1.2, and age 0.5 gives t = 2 and scale 1 again.
    const float t = WinShowAge * 2.0f * static_cast<float>(WinShowBlinkCount) / WinShowPeriod;
    const float v = std::min(t - 2.0f * std::floor(t / 2.0f), 2.0f);
    const float p = v >= 0.0f ? v - 1.0f : -1.0f;
    const float scale = 1.0f + 0.2f * (1.0f - std::fabs(p));

    gild::Vec3 frame{};
    if (imgSelection && static_cast<size_t>(w.Line) < Markers.size()) {
        imgSelection->color = ToColor(L.color);
        if (LineBadge* badge = BadgeOf(Markers[static_cast<size_t>(w.Line)])) {
            imgSelection->node().localPosition = badge->node().localPosition;
        }
        frame = imgSelection->node().localPosition;
    }
    const size_t n = Reels.size();
    std::vector<gild::Vec2>* points = line ? &line->points : nullptr;
    if (line) {
        line->color = ToColor(L.color);
        points->resize(n + 2);
    }
    const auto rows = static_cast<size_t>(RowCount);
    for (size_t x = 0; x < n; ++x) {
        const int row = L.Slots[x];
        if (points) {
            (*points)[x + 1] = CellPosition(static_cast<int>(x), row);
        }
        const int32_t cell = Deck[x * rows + static_cast<size_t>(row)];
        const bool pulses =
            cell == w.SymbolIdx || (cell >= 0 && static_cast<size_t>(cell) < Symbols.size() &&
                                    Symbols[static_cast<size_t>(cell)].IsWild());
        if (pulses) {
            UISGReel* reel = Reels[x];
            // When the reel has a SymbolFC node, that one pulses in place of the symbol in the
            // row.
            gild::Node* image =
                reel->SymbolFC ? reel->SymbolFC : reel->Symbols[static_cast<size_t>(row)];
            if (image) {
                image->localScale = {scale, scale, 1};
            }
        }
    }
    if (points) {
        // The line runs out to its badge, on the right for x >= 0 and otherwise on the left. The
        // unused end point is laid on the nearest cell, so it adds no visible stretch.
        if (frame.x >= 0.0f) {
            (*points)[0] = (*points)[1];
            (*points)[n + 1] = {frame.x, frame.y};
        } else {
            (*points)[0] = {frame.x, frame.y};
            (*points)[n + 1] = (*points)[n];
        }
    }
    WinShowAge += dt;
    if (WinShowAge > WinShowPeriod) {
        WinOffset += 1;
        // Subtracting the period rather than resetting to 0 carries the leftover time into the
        // next line.
        WinShowAge -= WinShowPeriod;
        for (UISGReel* reel : Reels) {
            reel->SymbolScaleReset(); // the next line pulses its own symbols
        }
        // After one round through the wins the phase ends. The count is cleared before
        // SplashActive is used by PresentStep, which then steps on in the same frame.
        if (WinOffset >= static_cast<int32_t>(gameResult.Wins.size())) {
            WinOffset = 0;
            InSplashShow = false;
            SplashCount[static_cast<size_t>(SplashActive)] = 0;
        }
    }
}

void SlotGame::SpinStep(float dt) {
    if (ActiveReel == -1) {
        SpinAge += dt;
        if (SpinAge > 0.5f) {
            ActiveReel = 0;
            // The result must be applied before the first Stop, because it gives the reels their
            // final symbols and their stopping distance.
            ApplyResult();
            Reels[0]->Stop();
        }
        return;
    }
    // Reels stop strictly in turn: the next one gets its Stop only after this one has completed.
    if (!Reels[static_cast<size_t>(ActiveReel)]->Completed()) {
        return;
    }
    ReelStopCallback.Invoke(ActiveReel);
    ActiveReel += 1;
    if (ActiveReel >= static_cast<int32_t>(Reels.size())) {
        // Cleared, and the win booked, before the callback, so listeners see the finished result
        // and the new balance.
        InSpin = false;
        CheckWin();
        SpinEndCallback.Invoke();
    } else {
        Reels[static_cast<size_t>(ActiveReel)]->Stop();
    }
}

// Moves on by at most one banner kind per frame and does nothing while a banner is showing.
void SlotGame::PresentStep() {
    if (!InResult || InSplashShow) {
        return;
    }
    if (SplashActive >= static_cast<int32_t>(SplashType::Max)) {
        // Cleared before the callback, so a listener that asks Spinable is no longer held back by
        // the presentation.
        InResult = false;
        if (SplashEndCallback.listenerCount() > 0) {
            SplashEndCallback.Invoke();
            MatchLineHide();
        }
        return;
    }
    const auto k = static_cast<size_t>(SplashActive);
    if (SplashCount[k] != 0) {
        // Without a listener nobody would acknowledge a banner and the presentation would stall,
        // so the kind is skipped instead.
        if (SplashShowCallback.ListenerCount() > 0) {
            // Set before the callback, so a listener may acknowledge the banner at once; set
            // afterwards, it would undo that and block the next kinds.
            InSplashShow = true;
            if (SplashActive != static_cast<int32_t>(SplashType::Line)) {
                SplashShowCallback.Invoke(SplashActive);
            }
        } else {
            SplashCount[k] = 0;
            SplashActive += 1;
        }
    } else {
        SplashActive += 1;
    }
}

} // namespace Vexa
