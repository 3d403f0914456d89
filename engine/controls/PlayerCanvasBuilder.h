#pragma once
// Builds the default player canvas: pedals and the widgets of the four control schemes, a top
// row with a reset button, and speed and revolution gauges. Scenes that author their own
// canvas wire a PlayerCanvas themselves. The canvas carries the player's driver, handed to the
// vehicle system for the player car.
namespace engine {

class PlayerCanvas;
class Transform;

PlayerCanvas* BuildPlayerCanvas(Transform* parent = nullptr);

}  // namespace engine
