#pragma once
// The tween library in one include: the Tween handle, sequences, Tweens::To and the kill
// functions, and the component shortcuts (DOMove, DOFade, ...).
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
