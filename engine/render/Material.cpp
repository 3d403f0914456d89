/*
 * Interns property names as dense integer ids in one process-wide table, and reads typed values
 * out of a PropertySet by id. The first lookup of a name assigns its id, and the same table turns
 * an id back into its name. The typed getters treat a missing id and a value of another type
 * alike: both come back as empty or null.
 */
#include "engine/render/Material.h"

#include <mutex>
#include <unordered_map>
#include <vector>

namespace engine {
namespace {
struct Registry {
    std::mutex mutex;
    std::unordered_map<std::string, int> ids;
    std::vector<std::string> names;
};
Registry& R() {
    static Registry r;
    return r;
}
}  // namespace

int PropertyToID(const std::string& name) {
    Registry& r = R();
    std::lock_guard lock(r.mutex);
    auto it = r.ids.find(name);
    if (it != r.ids.end()) return it->second;
    // The id is the name's index in `names`, so the size is read before the push: the first name
    // gets 0, the second 1.
    int id = static_cast<int>(r.names.size());
    r.names.push_back(name);
    r.ids.emplace(name, id);
    return id;
}

const std::string& PropertyName(int id) {
    static const std::string kNone;
    Registry& r = R();
    std::lock_guard lock(r.mutex);
    return id >= 0 && id < static_cast<int>(r.names.size()) ? r.names[id] : kNone;
}

std::optional<float> PropertySet::GetFloat(int id) const {
    auto it = values_.find(id);
    if (it == values_.end() || !std::holds_alternative<float>(it->second)) return std::nullopt;
    return std::get<float>(it->second);
}

std::optional<Color> PropertySet::GetColor(int id) const {
    auto it = values_.find(id);
    if (it == values_.end() || !std::holds_alternative<Color>(it->second)) return std::nullopt;
    return std::get<Color>(it->second);
}

std::optional<Vec4> PropertySet::GetVector(int id) const {
    auto it = values_.find(id);
    if (it == values_.end() || !std::holds_alternative<Vec4>(it->second)) return std::nullopt;
    return std::get<Vec4>(it->second);
}

TexturePtr PropertySet::GetTexture(int id) const {
    auto it = values_.find(id);
    if (it == values_.end() || !std::holds_alternative<TexturePtr>(it->second)) return nullptr;
    return std::get<TexturePtr>(it->second);
}

}  // namespace engine
