#pragma once
// UISGReel: one vertical reel of a kit machine. It scrolls its column of symbol images
// down while the machine spins, accelerates to a top speed, runs a minimum distance after
// being told to stop, then feeds in the result symbols one by one from the top, sinks
// DampingHeight below rest and springs back.
//
// Units: interface units of the reel's parent; the reel moves its own local y. Slot j of
// RowCount + 1 sits at SymbolPos[j] (slot 0 = bottom row; slot RowCount is one step above
// the top row and hidden by the machine's window mask). Motion per frame, with
// dt = min(frame time, 0.1 s):
//   free spin     Speed += Acceleration dt (up to SpeedMax); y -= Speed dt, and once told
//                 to stop, MinimumRotateDistance -= Speed dt; y below -step: one shift
//                 with a random symbol
//   landing       the next shifts bring a random symbol, FinalValues[0 .. RowCount-1]
//                 and a random symbol into the top slot, so the window shows FinalValues
//                 bottom to top
//   overshoot     y sinks to -DampingHeight
//   spring-back   y += -y * clamp(BoundSpeed * frame time, 0, 1) (uncapped frame time)
//                 until |y| < 1: then y = 0 and the reel rests.
// Every image enters and leaves a slot through VexaObjectPool: a spin creates nothing.
//
// A WildFC result cell shows a plain wild, and one overlay (the machine's column picture)
// enters with the first result symbol and comes to rest centred on the window; it
// scrolls away in the next spin and goes back to the pool after RowCount shifts.

#include "engine/Behaviour.h"
#include "engine/Math.h"

#include <cstdint>
#include <vector>

namespace gild {
class Node;
}

namespace Vexa {

class SlotGame;

class UISGReel : public gild::Behaviour {
public:
    gild::Node* tr = nullptr;           ///< the reel's own node
    SlotGame* game = nullptr;           ///< the machine that owns it
    bool InSpin = false;                ///< moving
    bool InStop = false;                ///< told to stop
    int32_t ID = 0;                     ///< 0 = leftmost
    std::vector<gild::Vec3> SymbolPos;  ///< rest position of each slot
    std::vector<gild::Node*> Symbols;   ///< image in each slot (null: nothing drawn)
    gild::Node* SymbolFC = nullptr;     ///< the full-column overlay, when shown
    bool bWildFCExist = false;          ///< this reel's result holds a WildFC
    std::vector<int32_t> FinalValues;   ///< result symbols, row 0 = bottom
    float Speed = 0.0f;                 ///< units per second
    float MinimumRotateDistance = 0.0f; ///< still to scroll before landing may begin
    bool bSlotIndicateFirst = false;    ///< first reel of a long anticipation spin
    int32_t StopOffset = -2;            ///< landing progress: -2 .. RowCount
    bool InDamping = false;             ///< springing back
    int32_t SpinCount = 0;              ///< one-slot shifts since the spin started

    void OnWake() override;
    void OnFrame() override;

    /// Binds the reel to its machine as reel x and fills its RowCount + 1 slots with the
    /// first symbol's image.
    void Init(SlotGame* engine, int x);
    /// The image of symbol `symbol` into a slot (a WildFC shows as the first Wild). An
    /// index that names no drawable symbol is logged and leaves the slot empty.
    void SetSymbol(int slot, int32_t symbol);
    void SetSymbolRandom();
    /// A symbol index drawn uniformly from the whole table with the engine-wide generator
    /// (decoration only).
    int32_t GetRandom() const;
    void SymbolScaleReset();
    /// Images of every slot and the overlay back to the pool.
    void ReturnSymbols();
    void Spin();
    /// Stores the RowCount result symbols (bottom first); call before Stop.
    void ApplyResult(const std::vector<int32_t>& values);
    void Stop() { InStop = true; }
    /// At rest: neither stopping nor spinning.
    bool Completed() const { return !InStop && !InSpin; }
    /// Every image one slot down; `value` into the top slot.
    void SymbolShiftDown(int32_t value);
    /// One frame of motion with this frame time (OnFrame passes the engine's).
    void Move(float frameTime);

    /// The symbol index shown in each slot (bottom first), -1 for an empty slot.
    std::vector<int32_t> shown;

private:
    void MoveOverlayDown(float step);
};

} // namespace Vexa
