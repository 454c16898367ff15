/*
 * Filters trigger contacts by node name, so that only segment borders count and sound.
 */
#include "game/screens/spinwheel/spin_wheel_pointer_trigger.h"

#include "engine/scene/node.h"
#include "engine/scene/physics2d.h"
#include "game/layers/audio_script.h"

void SpinWheelPointerTrigger::OnTriggerEnter2D(engine::Collider2D& other) {
  if (other.GetNode().Name() != BorderName) return;
  ++ticks_;
  // Without an audio script the border still counts, silently.
  if (AudioScript::Exists()) AudioScript::Instance()->playSound(TickSound);
}
