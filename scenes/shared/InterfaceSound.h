#pragma once
// The interface's sound player of a scene: the click of every button and slider, and the chime
// of a pop-up, in the interface group (it goes on through the pause). Every scene with screens
// makes one.
namespace scenes::shared {

void BuildInterfaceSound();

}  // namespace scenes::shared
