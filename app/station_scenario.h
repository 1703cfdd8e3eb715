#pragma once

#include <QString>

#include "app/station_session.h"

namespace veska::app {

struct ScenarioResult {
    int labels = 0;
    int refused = 0;
    QString failedStep;  // empty when every step came out
};

// The operator's session of the demo, at a station just opened: F1, the product's GTIN-13 by
// the keyboard reader, a stable box, an oscillating one, a box left on the scale, the scale
// emptied, a standard-weight box, a box outside its weight range, and a box after the item's
// quantity. Stops at the first step that does not come out.
ScenarioResult runScenario(OperatorSession& session, const ScenarioProduct& product);

}  // namespace veska::app
