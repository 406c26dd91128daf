#pragma once
// A preference store kept in memory only: the store of a run before the real one is
// installed, and the test double for modules that read and write preferences.

#include "platform/PrefStore.h"
#include "platform/PrefsMap.h"

namespace gild {

/// PrefStore with the shared read rules and no file. Save, CommitFrame and Close do
/// nothing; the values live as long as the object.
class MemoryPrefStore final : public PrefStore {
public:
    int32_t GetInt(const std::string& key, int32_t def) const override;
    void SetInt(const std::string& key, int32_t v) override;
    float GetFloat(const std::string& key, float def) const override;
    void SetFloat(const std::string& key, float v) override;
    std::string GetString(const std::string& key, const std::string& def) const override;
    void SetString(const std::string& key, const std::string& v) override;
    bool HasKey(const std::string& key) const override;
    void Save() override {}
    void CommitFrame() override {}
    void Close() override {}

private:
    PrefsMap map_;
};

} // namespace gild
