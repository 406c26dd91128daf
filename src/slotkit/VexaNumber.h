#pragma once
// VexaNumber: a number that counts toward a new target over a few frames and writes its
// display text into a bound UI text. The kit uses it for the kit balance and the total win.
//
//   VexaNumber win(VexaNumber::IncType::VALUE, "#,##0", 0, 1e9, 0);
//   win.AddUIText(winText);          // shows "0" at once
//   win.ChangeTo(2500);              // counts up; the owner calls Advance() every frame
//
// The count. A new count starts with a step of 1 per frame; every frame its age grows by
// 6 x the frame time and the step by e^age, so small differences close in one or two
// frames and large ones within about a second and a half. It always lands exactly on the
// target. Retargeting while counting keeps the grown step. Targets are clamped into
// [Min, Max]; a target that is not a number is refused (logged) and changes nothing.
//
// The owner advances it: VexaSetting does for the kit balance, the slot screen for its
// win display. Nothing here waits or ticks on its own.

#include "engine/Behaviour.h"

#include <functional>
#include <memory>
#include <string>

namespace gild {
class Node;
class Text;
} // namespace gild

namespace Vexa {

class VexaNumber {
public:
    /// How ToString shows the number.
    enum class IncType {
        NONE = -1,        ///< no text
        VALUE = 0,        ///< Current() with the pattern ("1,250")
        VALUEwithMAX = 1, ///< Current() " / " Max(), both with the pattern ("5 / 10")
        TIME = 2,         ///< Current() as whole seconds: "1D 1H", "2H 5M", "1M 0S", "59S"
    };

    /// A number of type VALUEwithMAX, pattern "#,##0", bounds [0, 1], value 0, not counting.
    VexaNumber() = default;
    /// Same as Init.
    VexaNumber(IncType type, std::string format, double min, double max, double current);

    /// Sets the display type, the number pattern (see engine/NumberFormat.h), the bounds and
    /// the value (not clamped); ends any count. A pattern the formatter refuses is logged and
    /// "#,##0" used instead.
    void Init(IncType type, std::string format, double min, double max, double current);

    /// Binds the text the display goes to and writes ToString() into it at once. nullptr
    /// unbinds. A text whose node is destroyed is no longer written.
    void AddUIText(gild::Text* text);

    /// Starts a count toward `target` (clamped into [Min, Max]), or retargets the running one.
    void ChangeTo(double target);
    /// ChangeTo(Target() + delta): deltas in a row add up even while a count runs.
    void ChangeDelta(double delta);

    /// One frame of the count, with the engine's frame time (Time::Delta()).
    void Advance();
    /// One frame of the count lasting `dt` seconds. Does nothing while not counting (the
    /// text is not rewritten). At the end of a count the value is exactly the target, the
    /// receiver runs once, then the text is written.
    void Advance(float dt);

    /// The receiver of the end of a count: `operation(parameter)` runs when a count lands.
    /// With a `target` behaviour the call is skipped once that behaviour is destroyed (so a
    /// closed dialog is never called); nullptr `target` calls it unconditionally. An empty
    /// operation removes the receiver.
    void SetReceiver(const gild::Behaviour* target, std::function<void(gild::Node*)> operation,
                     gild::Node* parameter);

    IncType Type() const { return eType; }
    void TypeSet(IncType type) { eType = type; }
    bool InChange() const { return bInChange; }
    double Current() const { return fCurrent; }
    double Target() const { return fTarget; }
    double Min() const { return fMin; }
    double Max() const { return fMax; }
    /// Sets the upper bound; the current value and target are left as they are.
    void MaxSet(double value) { fMax = value; }
    /// (Current - Min) / (Max - Min); 0 when Max equals Min.
    float Ratio() const;
    /// (Target - Min) / (Max - Min); 0 when Max equals Min.
    float TargetRatio() const;

    /// The display text of the current value (see IncType).
    std::string ToString() const;

private:
    void WriteText() const;
    void NotifyReceiver();

    bool bInChange = false;
    float fAge = 0.0f;
    float fInc = 1.0f;
    double fTarget = 0.0;
    double fMin = 0.0;
    double fMax = 1.0;
    double fCurrent = 0.0;
    IncType eType = IncType::VALUEwithMAX;
    std::string strFormat = "#,##0";

    std::weak_ptr<const void> m_EventTarget;
    bool m_EventTargetSet = false;
    std::function<void(gild::Node*)> m_EventFunction;
    gild::Node* m_EventParameter = nullptr;

    gild::Text* UIText = nullptr;
    std::weak_ptr<const void> UITextLife;
};

} // namespace Vexa
