#include "app/station_scenario.h"

#include <QAbstractButton>
#include <QDoubleSpinBox>
#include <functional>
#include <utility>
#include <vector>

namespace veska::app {
namespace {

constexpr int kStepMs = 15000;

class Scenario {
  public:
    Scenario(OperatorSession& s, const ScenarioProduct& p) : s_(s), product_(p) {}

    ScenarioResult run() {
        const auto labelsBefore = s_.devices().jobs().size();
        ScenarioResult result;
        for (const auto& [name, step] : steps()) {
            if (step()) continue;
            result.failedStep = QString::fromUtf8(name);
            break;
        }
        result.labels = static_cast<int>(s_.devices().jobs().size() - labelsBefore);
        result.refused = s_.refused();
        return result;
    }

  private:
    using Step = std::pair<const char*, std::function<bool()>>;

    std::vector<Step> steps() {
        return {
            {"F1 starts production", [this] { return s_.startProduction(); }},
            {"the GTIN-13 scan enters the product", [this] { return s_.enterProduct(product_); }},
            {"a stable weight prints by itself", [this] { return labelled("12.345"); }},
            {"the scale is emptied", [this] { return s_.showsGross("0", {"0.000"}); }},
            {"an oscillating weight prints nothing",
             [this] {
                 return nothingPrinted("~11.200", {"11.195", "11.205"});
             }},
            {"the oscillating box prints once stable", [this] { return labelled("11.200"); }},
            {"a box left on the scale does not print again", [this] { return leftOnScale(); }},
            {"emptying the scale re-arms", [this] { return s_.showsGross("0", {"0.000"}); }},
            {"a standard-weight box prints", [this] { return standardWeight(); }},
            {"a box outside its weight range is refused", [this] { return refused("25.000"); }},
            {"the scale is emptied after the refusal",
             [this] { return s_.showsGross("0", {"0.000"}); }},
            {"the box after the item's quantity prints", [this] { return labelled("13.000"); }},
        };
    }

    template <typename T>
    T* c(const char* name) const {
        return s_.control<T>(name);
    }

    bool labelled(const QString& weight) {
        bool refused = false;
        return s_.weigh(weight, refused) && !refused;
    }

    bool refused(const QString& weight) {
        bool refused = false;
        return s_.weigh(weight, refused) && refused;
    }

    // `command` shows on the scale, and a few frames later still nothing more printed.
    bool nothingPrinted(const QString& command, const QStringList& shown) {
        const auto labels = s_.devices().jobs().size();
        return s_.showsGross(command, shown) && s_.framesSent(3) &&
               s_.devices().jobs().size() == labels;
    }

    // Frames are read in order: once an oscillating frame shows, every stable one sent before
    // it has been read.
    bool leftOnScale() {
        return nothingPrinted("11.250", {"11.250"}) &&
               nothingPrinted("~11.250", {"11.245", "11.255"});
    }

    bool standardWeight() {
        auto* standard = c<QAbstractButton>("CheckBox5");
        auto* editor = c<QDoubleSpinBox>("ndtPesoPadrao");
        if (!standard->isVisible() || !standard->isEnabled()) return false;
        standard->click();
        if (!editor->isVisible() || editor->value() <= 0) return false;
        s_.enter("ndtPesoPadrao");
        if (!c<QWidget>("BitBtn3")->isEnabled()) return false;
        const auto labels = s_.devices().jobs().size();
        s_.key(Qt::Key_F5);
        const bool printed =
            OperatorSession::waitFor([&] { return s_.devices().jobs().size() > labels; }, kStepMs);
        standard->click();
        return printed && !editor->isVisible() && s_.framesSent(2);
    }

    OperatorSession& s_;
    ScenarioProduct product_;
};

}  // namespace

ScenarioResult runScenario(OperatorSession& session, const ScenarioProduct& product) {
    return Scenario(session, product).run();
}

}  // namespace veska::app
