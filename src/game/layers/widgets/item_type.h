// The kinds of reward items: coins and the three boosters.
#pragma once

enum class ItemType { Gold = 0, Hammer = 1, Bomb = 2, LightBall = 3 };
