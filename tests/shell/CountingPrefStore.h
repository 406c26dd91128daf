#pragma once
// A store in memory that counts explicit saves and remembers which keys each save
// covered, for tests of code that must save at once.

#include "platform/MemoryPrefStore.h"

#include <set>
#include <string>

namespace gild::test {

class CountingPrefStore final : public PrefStore {
public:
    int saves = 0;
    /// Keys written since the last Save.
    std::set<std::string> unsaved;
    /// Keys that a Save has covered.
    std::set<std::string> saved;

    int32_t GetInt(const std::string& k, int32_t d) const override { return mem_.GetInt(k, d); }
    void SetInt(const std::string& k, int32_t v) override {
        unsaved.insert(k);
        mem_.SetInt(k, v);
    }
    float GetFloat(const std::string& k, float d) const override { return mem_.GetFloat(k, d); }
    void SetFloat(const std::string& k, float v) override {
        unsaved.insert(k);
        mem_.SetFloat(k, v);
    }
    std::string GetString(const std::string& k, const std::string& d) const override {
        return mem_.GetString(k, d);
    }
    void SetString(const std::string& k, const std::string& v) override {
        unsaved.insert(k);
        mem_.SetString(k, v);
    }
    bool HasKey(const std::string& k) const override { return mem_.HasKey(k); }
    void Save() override {
        ++saves;
        saved.insert(unsaved.begin(), unsaved.end());
        unsaved.clear();
    }
    void CommitFrame() override {}
    void Close() override {}

private:
    MemoryPrefStore mem_;
};

} // namespace gild::test
