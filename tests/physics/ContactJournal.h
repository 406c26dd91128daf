#pragma once
// ContactJournal: a behaviour that writes every contact hook it gets into a shared journal
// as "frame:hook:other", so a test compares what happened, step by step, with a table.
// The tests run one physics step per frame, so the frame number is the step number.

#include "engine/Behaviour.h"
#include "engine/Node.h"
#include "engine/Time.h"
#include "engine/physics2d/Contact2D.h"

#include <string>
#include <vector>

namespace gild::test {

using Journal = std::vector<std::string>;

class ContactJournal : public Behaviour {
public:
    Journal* journal = nullptr;

    void OnTriggerEnter(const Contact2D& c) override { Note("enter", c.name()); }
    void OnTriggerStay(const Contact2D& c) override { Note("stay", c.name()); }
    void OnTriggerExit(const Contact2D& c) override { Note("exit", c.name()); }
    void OnCollisionEnter(const Collision2D& c) override { Note("hit", c.tag()); }
    void OnCollisionExit(const Collision2D& c) override { Note("part", c.tag()); }

private:
    void Note(const char* hook, const std::string& other) {
        journal->push_back(std::to_string(Time::Frame()) + ":" + node().name() + ":" + hook + ":" +
                           other);
    }
};

inline ContactJournal* AddJournal(Node* n, Journal& j) {
    return n->AddWith<ContactJournal>([&](ContactJournal& r) { r.journal = &j; });
}

} // namespace gild::test
