// The templates of the settings, language, rating and profile dialogs.
#pragma once

#include "engine/scene/node.h"

void BuildSetLayer(engine::Node& root);
void BuildLanguageLayer(engine::Node& root);
void BuildReviewLayer(engine::Node& root);
void BuildUserHeadLayer(engine::Node& root);
