#pragma once

#include <QString>
#include <QStringList>

#include "app/station_session.h"

namespace veska::app {

struct ScenarioResult {
    int labels = 0;
    QStringList refusals;  // the message that refused each refused box
    QString failedStep;    // empty when every step came out
};

// The products of the session: one weighed on the scale, whose first order item takes three
// boxes, and one that takes its standard weight.
struct ScenarioProducts {
    ScenarioProduct weighed;
    ScenarioProduct standard;
};

// The operator's session of the demo, at a station just opened: F1, a product's GTIN-13 by
// the keyboard reader, a stable box, an oscillating one, a box left on the scale, the scale
// emptied, a box of the standard-weight product, a box outside its weight range, the item's
// last box, the box weighed after it (which closes the item and is refused), that box refused
// again, and, once the product is scanned again, that box on the next order. Stops at the first
// step that does not come out, or after the step named `until` when one is.
ScenarioResult runScenario(OperatorSession& session, const ScenarioProducts& products,
                           const QString& until = {});
extern const char* const kItemConcludedStep;  // the box weighed after the item's quantity

}  // namespace veska::app
