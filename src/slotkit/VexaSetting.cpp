#include "slotkit/VexaSetting.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "platform/Prefs.h"

#include <array>
#include <cmath>

namespace Vexa {

VexaSetting* VexaSetting::instance = nullptr;
int32_t VexaSetting::MusicVolume = 100;
int32_t VexaSetting::SoundVolume = 100;
bool VexaSetting::bFirstRun = false;
int32_t VexaSetting::StageRunCount = 0;
int32_t VexaSetting::ShowInstruction = 100;
VexaNumber VexaSetting::Gold;

namespace {

constexpr const char* kCredit = "Credit";

// The stored balance. Every writer stores an integer, and a float read would round
// balances above 2^24 (a few credits lost or won at every kit visit), so an integer is
// read as one; a float under the key (not written by the game) still reads as a float.
double StoredCredit() {
    if (!gild::Prefs::HasKey(kCredit)) {
        return VexaSetting::kGoldStart;
    }
    const int32_t a = gild::Prefs::GetInt(kCredit, 0);
    const int32_t b = gild::Prefs::GetInt(kCredit, 1);
    if (a == b) {
        return a;
    }
    return gild::Prefs::GetFloat(kCredit, static_cast<float>(VexaSetting::kGoldStart));
}

} // namespace

void VexaSetting::OnWake() {
    instance = this;
    Gold = VexaNumber(VexaNumber::IncType::VALUE, "#,##0", 0, kGoldMax, kGoldStart);
    Load();
}

void VexaSetting::OnFrame() {
    Gold.Advance();
}

void VexaSetting::OnDestroy() {
    Save();
    if (instance == this) {
        instance = nullptr;
    }
}

void VexaSetting::Load() {
    const bool firstRun = !gild::Prefs::HasKey("MusicVolume");
    if (firstRun) {
        bFirstRun = true;
    } else {
        MusicVolume = gild::Prefs::GetInt("MusicVolume", 0);
        SoundVolume = gild::Prefs::GetInt("SoundVolume", 0);
        StageRunCount = gild::Prefs::GetInt("StageRunCount", 0);
        ShowInstruction = gild::Prefs::GetInt("ShowInstruction", 0);
    }
    // The kit's balance is a sandbox: it starts from the shared credit and is never
    // written back (the kit's shop gives credit without payment).
    Gold.ChangeTo(StoredCredit());
    if (firstRun) {
        Save();
    }
}

void VexaSetting::Save() {
    gild::Prefs::SetInt("MusicVolume", MusicVolume);
    gild::Prefs::SetInt("SoundVolume", SoundVolume);
    gild::Prefs::SetInt("StageRunCount", StageRunCount);
    gild::Prefs::SetInt("ShowInstruction", ShowInstruction);
}

bool VexaSetting::MakeUIInsideScreen(gild::RectTransform* transform) {
    if (!GILD_ASSERT(transform, "MakeUIInsideScreen needs an element")) {
        return false;
    }
    if (gild::UiSystem* ui = gild::UiSystem::Current()) {
        ui->LayoutAll();
    }
    constexpr float kWidth = gild::Renderer::kCanvasWidth;
    constexpr float kHeight = gild::Renderer::kCanvasHeight;
    const gild::CanvasRect& rect = transform->canvasRect();
    // Canvas corners come top-left, top-right, bottom-right, bottom-left with y down.
    const auto c = rect.Corners();
    const std::array<gild::Vec2, 4> walk = {c[3], c[0], c[1], c[2]};
    gild::Vec2 offset; // y up
    bool moved = false;
    for (const gild::Vec2& corner : walk) {
        const float x = corner.x;
        const float y = kHeight - corner.y;
        if (x < 0 && offset.x < -x) {
            offset.x = -x;
            moved = true;
        }
        if (x > kWidth && offset.x > kWidth - x) {
            offset.x = kWidth - x;
            moved = true;
        }
        if (y < 0 && offset.y < -y) {
            offset.y = -y;
            moved = true;
        }
        if (y > kHeight && offset.y > kHeight - y) {
            offset.y = kHeight - y;
            moved = true;
            break;
        }
        if (moved) {
            break;
        }
    }
    if (!moved) {
        return false;
    }
    // The shift is in canvas units; the position is in the parent's.
    gild::Node& node = transform->node();
    gild::Vec2 delta = offset;
    if (gild::Node* parent = node.parent()) {
        if (const auto* parentRect = parent->Get<gild::RectTransform>()) {
            const gild::Vec2 from = parentRect->CanvasToLocal(rect.position);
            const gild::Vec2 to =
                parentRect->CanvasToLocal(rect.position + gild::Vec2{offset.x, -offset.y});
            delta = to - from;
        }
    }
    node.localPosition.x += delta.x;
    node.localPosition.y += delta.y;
    return true;
}

} // namespace Vexa
