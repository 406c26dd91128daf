/*
 * Labels a wheel sector from its sibling position and reports that position on trigger entry, so
 * sector order must match the prize table.
 */
#include "casino/WheelPart.h"

#include "casino/FortuneWheel.h"
#include "casino/FortuneWheelConfig.h"
#include "engine/Node.h"
#include "engine/render/TextMesh.h"

namespace gild::Vorantis {

void WheelPart::OnStart() {
    myIndex = node().SiblingIndex();
    const FortuneWheelConfig* config = FortuneWheelConfig::Instance();
    // A sector past the table's end keeps its existing label.
    if (valueText && config && myIndex < static_cast<int>(config->prizes.size())) {
        valueText->text = std::to_string(config->prizes[static_cast<size_t>(myIndex)]);
    }
}

void WheelPart::OnTriggerEnter(const Contact2D&) {
    if (FortuneWheel* wheel = FortuneWheel::_instance) {
        wheel->SetSelectedReward(node().SiblingIndex());
    }
}

} // namespace gild::Vorantis
