/*
 * Keeps a toggle's state, its check mark and its group in step; every change of state goes through
 * Set, which checks the group's rule first and tells the group afterwards.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/ui/Graphic.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
    Set(on, true);
}
void Toggle::SetIsOnWithoutNotify(bool on) {
    Set(on, false);
}

void Toggle::Set(bool on, bool notify) {
    ShowGraphic();
    if (on == isOn_) return;
    // In a group that needs one toggle on, the last one on cannot be switched off.
    if (!on && group_ && !group_->allowSwitchOff) {
        bool otherOn =
            std::any_of(group_->toggles_.begin(), group_->toggles_.end(),
                        [&](const Ref<Toggle>& t) { return t && t.Get() != this && t->isOn_; });
        if (!otherOn) return;
    }
    // Set before the group is told: NotifyOn switches the others off through Set, and their
    // last-one-on check must find this toggle on.
    isOn_ = on;
    ShowGraphic();
    // The others raise their events before this one, even when this change is silent.
    if (on && group_) group_->NotifyOn(*this);
    if (notify) onValueChanged.Invoke(on);
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.Get()) g->gameObject().SetActive(isOn_);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (group_) group_->Remove(*this);
    group_.Reset(group);
    if (group) {
        group->toggles_.emplace_back(this);
        if (isOn_) group->NotifyOn(*this);
    }
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowGraphic();
}

void Toggle::OnDestroy() {
    if (group_) group_->Remove(*this);
}

void Toggle::OnPointerClick(PointerEventData& /*e*/) {
    if (IsInteractable()) SetIsOn(!isOn_);
}

void ToggleGroup::NotifyOn(Toggle& on) {
    for (const Ref<Toggle>& t : toggles_)
        if (t && t.Get() != &on && t->isOn_) t->Set(false, true);
}

void ToggleGroup::Remove(Toggle& t) {
    // Entries whose toggle is gone are dropped on the way.
    std::erase_if(toggles_, [&](const Ref<Toggle>& r) { return !r || r.Get() == &t; });
}

}  // namespace engine
