// The templates of the end screens, the loading bar and the rating prompt.
#pragma once

namespace engine {
class Node;
}

void BuildLevelSuccessLayer(engine::Node& root);
void BuildLevelFailLayer(engine::Node& root);
void BuildRetryConfirmLayer(engine::Node& root);
void BuildGameLoadLayer(engine::Node& root);
void BuildRatingLayer(engine::Node& root);
