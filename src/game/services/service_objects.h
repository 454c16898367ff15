// The start scene's service objects: one object each for the advertisement,
// analytics and remote-config components and the message receiver (named
// as the Android side addresses it). The start scene's builder calls this
// once; the game then reaches them through their s_instance().
#pragma once

namespace engine {
class World;
}

void AddServiceObjects(engine::World& world);
