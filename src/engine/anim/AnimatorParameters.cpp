/*
 * Keeps named bools and triggers in one map, each with its current and its start value. Declaring
 * fixes a name's type; after that the setters and getters go through Find, which checks name and
 * type and hands mistakes to Report. Reset copies the start values back and keeps the
 * declarations.
 */
#include "engine/anim/AnimatorParameters.h"

#include "engine/Log.h"

namespace gild {
namespace {

const char* TypeName(AnimatorParameters::Type type) {
    return type == AnimatorParameters::Type::Bool ? "bool" : "trigger";
}

} // namespace

bool AnimatorParameters::DeclareBool(const std::string& name, bool initial) {
    // try_emplace leaves an existing entry alone, so the type check below covers both a new name
    // and a known one.
    auto [it, added] = params_.try_emplace(name, Param{Type::Bool, initial, initial});
    if (it->second.type != Type::Bool) {
        Log::Error("{}: '{}' is a trigger, not a bool", owner, name);
        return false;
    }
    if (!added) {
        // Declaring a bool again replaces its current value too, not just the one Reset returns
        // to.
        it->second.initial = initial;
        it->second.value = initial;
    }
    return true;
}

bool AnimatorParameters::DeclareTrigger(const std::string& name) {
    // A trigger declared again keeps its state, so a second transition may name it while it is
    // set.
    auto [it, added] = params_.try_emplace(name, Param{Type::Trigger, false, false});
    if (it->second.type != Type::Trigger) {
        Log::Error("{}: '{}' is a bool, not a trigger", owner, name);
        return false;
    }
    return true;
}

// Asks without logging, unlike Find, so it suits names that may not be declared yet.
bool AnimatorParameters::Has(std::string_view name, Type type) const {
    const auto it = params_.find(name);
    return it != params_.end() && it->second.type == type;
}

void AnimatorParameters::Report(std::string_view name, Type type, const char* use,
                                bool exists) const {
    // The set holds names alone: after a wrong SetBool on a name, a wrong GetBool on it stays
    // silent.
    if (!reported_.emplace(name).second) {
        return;
    }
    if (exists) {
        Log::Warn("{}: {} '{}' is not a {} parameter", owner, use, name, TypeName(type));
    } else {
        Log::Warn("{}: {} '{}' names no parameter (no transition tests it)", owner, use, name);
    }
}

AnimatorParameters::Param* AnimatorParameters::Find(std::string_view name, Type type,
                                                    const char* use) {
    const auto it = params_.find(name);
    if (it == params_.end() || it->second.type != type) {
        Report(name, type, use, it != params_.end());
        return nullptr;
    }
    return &it->second;
}

const AnimatorParameters::Param* AnimatorParameters::Find(std::string_view name, Type type,
                                                          const char* use) const {
    // The cast is sound because Find changes nothing but reported_, which is mutable.
    return const_cast<AnimatorParameters*>(this)->Find(name, type, use);
}

void AnimatorParameters::SetBool(std::string_view name, bool value) {
    if (Param* p = Find(name, Type::Bool, "SetBool")) {
        p->value = value;
    }
}

bool AnimatorParameters::GetBool(std::string_view name) const {
    const Param* p = Find(name, Type::Bool, "GetBool");
    return p && p->value;
}

void AnimatorParameters::SetTrigger(std::string_view name) {
    if (Param* p = Find(name, Type::Trigger, "SetTrigger")) {
        p->value = true;
    }
}

void AnimatorParameters::ResetTrigger(std::string_view name) {
    if (Param* p = Find(name, Type::Trigger, "ResetTrigger")) {
        p->value = false;
    }
}

bool AnimatorParameters::IsSet(std::string_view name) const {
    const Param* p = Find(name, Type::Trigger, "IsSet");
    return p && p->value;
}

void AnimatorParameters::Reset() {
    for (auto& [name, p] : params_) {
        // Triggers have false as their start value, so this unsets them.
        p.value = p.initial;
    }
}

} // namespace gild
