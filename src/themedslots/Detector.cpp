/*
 * Copies the contact's tag on entry and again while it lasts, overwriting the earlier one.
 */
#include "themedslots/Detector.h"

#include "engine/physics2d/Contact2D.h"

namespace gild {

void Detector::OnTriggerEnter(const Contact2D& contact) {
    BlockName = contact.tag();
}

void Detector::OnTriggerStay(const Contact2D& contact) {
    BlockName = contact.tag();
}

} // namespace gild
