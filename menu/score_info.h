#pragma once
// Menu entry 2: how the score is made, on a cream page under a small gauge.
#include "content/content.h"
#include "stage/element.h"

namespace md {

void buildScoreInfo(Element& screen, const Texts& texts);

}  // namespace md
