#pragma once
// Stored text that cannot be read is never overwritten: before its key is reused, the value is
// copied, exactly as stored (text or number), under "<base>", "<base>_2", "<base>_3", ... (the
// first free one), unless the very same value is kept there already.
#include <string>

#include "engine/store/KeyValueStore.h"

namespace engine {

// Keeps `value` aside under the first free numbered key of `base` and saves; returns that key.
std::string KeepAside(const std::string& base, const StoreValue& value);

}  // namespace engine
