#pragma once
// AnimatorParameters: the named bools and triggers an animator's transitions test.
//
// A parameter is declared by the first transition condition that names it (or by
// DeclareBool / DeclareTrigger). Bools start at their declared value; triggers start unset,
// stay set until a transition that tests them fires (which resets them) or ResetTrigger.
// Reset() puts every parameter back to its start value.

#include <map>
#include <set>
#include <string>
#include <string_view>

namespace gild {

class AnimatorParameters {
public:
    enum class Type { Bool, Trigger };

    /// Declares a bool; false (and an error) when the name is already a trigger.
    bool DeclareBool(const std::string& name, bool initial = false);
    /// Declares a trigger; false (and an error) when the name is already a bool.
    bool DeclareTrigger(const std::string& name);
    bool Has(std::string_view name, Type type) const;

    /// Misuse (an unknown name, or a trigger used as a bool) is logged once per name and
    /// changes nothing; GetBool then gives false, IsSet false.
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsSet(std::string_view name) const;

    /// Every parameter back to its start value.
    void Reset();

    /// Who owns these parameters, for log lines ("animator on 'Canvas/Banner'").
    std::string owner;

private:
    struct Param {
        Type type;
        bool value;
        bool initial;
    };
    Param* Find(std::string_view name, Type type, const char* use);
    const Param* Find(std::string_view name, Type type, const char* use) const;
    void Report(std::string_view name, Type type, const char* use, bool exists) const;

    std::map<std::string, Param, std::less<>> params_;
    mutable std::set<std::string, std::less<>> reported_;
};

} // namespace gild
