#pragma once

#include <map>

#include "engine/store/key_value_store.h"

namespace bl {

// The store kept in memory only: tests, and the fallback when no file can be used.
class MemoryStore final : public KeyValueStore {
  public:
    std::optional<StoreValue> read(std::string_view key) const override;
    void write(std::string_view key, StoreValue value) override;
    void erase(std::string_view key) override;
    void flush() override {}
    std::vector<std::string> keys() const override;

  private:
    std::map<std::string, StoreValue, std::less<>> values_;
};

}  // namespace bl
