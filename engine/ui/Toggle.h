#pragma once
// An on/off control: a tap flips `isOn`, shows or hides `graphic` (the check mark) and raises
// onValueChanged. Toggles sharing a ToggleGroup behave as radio buttons.
#include <vector>

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
  public:
    Ref<Graphic> graphic;  // shown while on
    UiEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    void SetGroup(ToggleGroup* group);

    void OnEnable() override;
    void Start() override { ShowGraphic(); }
    void OnDestroy() override;
    void OnPointerClick(PointerEventData& e) override;

  private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowGraphic();
    bool isOn_ = false;
    Ref<ToggleGroup> group_;
};

class ToggleGroup : public Component {
  public:
    bool allowSwitchOff = false;

  private:
    friend class Toggle;
    void NotifyOn(Toggle& on);
    void Remove(Toggle& t);
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine
