#pragma once
// An index over a number of options with previous and next steps. The plain panel wraps at
// both ends; its visual variants stop there.
#include <functional>

#include "engine/core/Component.h"

namespace game {

class SelectOptionPanel : public engine::Component {
  public:
    int index = 0;
    int total = 0;
    std::function<void(int)> OnIndexChanged;  // after Prev or Next

    virtual void SetIndex(int currentIdx, int count);
    virtual void Prev();
    virtual void Next();
};

}  // namespace game
