/*
 * Plays a fixed list of operator steps at the station and stops at the first that fails. run()
 * walks the list from steps(), where a step is a name and a function that acts through
 * OperatorSession and tells whether the expected result came. The steps build on one another: they
 * rely on the scale, product and order state left by those before, so moving or dropping one
 * changes what later ones meet. Labels and refusals are counted from the session's growing lists.
 */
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
    Scenario(OperatorSession& s, const ScenarioProducts& p) : s_(s), products_(p) {}

    ScenarioResult run(const QString& until) {
        // Counts from before the first step, so that jobs and refusals already in the session are
        // left out of the result.
        const auto labelsBefore = s_.devices().jobs().size();
        const auto refusalsBefore = s_.refusals().size();
        ScenarioResult result;
        for (const auto& [name, step] : steps()) {
            if (!step()) {
                result.failedStep = QString::fromUtf8(name);
                break;
            }
            // Tested after the step, so the step named `until` is still carried out. An empty
            // `until` matches no name, and a name that occurs several times stops at its first
            // place.
            if (until == QString::fromUtf8(name)) break;
        }
        result.labels = static_cast<int>(s_.devices().jobs().size() - labelsBefore);
        result.refusals = s_.refusals().mid(refusalsBefore);
        return result;
    }

  private:
    using Step = std::pair<const char*, std::function<bool()>>;

    // The boxes of 12.345, 11.200 and 13.000 kg are the three that the weighed product's first
    // order item takes, which is why 12.500 is refused after them. The scale goes back to 0
    // between boxes because a box left on it does not print again. The functions hold `this`, so
    // the list must not outlive the Scenario.
    std::vector<Step> steps() {
        return {
            {"F1 starts production", [this] { return s_.startProduction(); }},
            {"the GTIN-13 scan enters the product", [this] { return weighed(); }},
            {"a stable weight prints by itself", [this] { return labelled("12.345"); }},
            {"the scale is emptied", [this] { return s_.showsGross("0", {"0.000"}); }},
            {"an oscillating weight prints nothing",
             [this] {
                 // The scale swings 5 g either side of 11.200, so either reading proves that the
                 // new weight has reached the station.
                 return nothingPrinted("~11.200", {"11.195", "11.205"});
             }},
            {"the oscillating box prints once stable", [this] { return labelled("11.200"); }},
            {"a box left on the scale does not print again", [this] { return leftOnScale(); }},
            {"emptying the scale re-arms", [this] { return s_.showsGross("0", {"0.000"}); }},
            {"a box of the standard-weight product prints", [this] { return standardWeight(); }},
            {"the weighed product is scanned again", [this] { return weighed(); }},
            {"a box outside its weight range is refused", [this] { return refused("25.000"); }},
            {"the scale is emptied after the refusal",
             [this] { return s_.showsGross("0", {"0.000"}); }},
            {"the item's last box prints", [this] { return labelled("13.000"); }},
            {"the scale is emptied", [this] { return s_.showsGross("0", {"0.000"}); }},
            {kItemConcludedStep, [this] { return refused("12.500"); }},
            {"the scale is emptied", [this] { return s_.showsGross("0", {"0.000"}); }},
            // The order is looked for again only when the product is entered: until then the
            // concluded item keeps refusing the box.
            {"the box is refused as concluded again", [this] { return refused("12.500"); }},
            {"the scale is emptied", [this] { return s_.showsGross("0", {"0.000"}); }},
            {"the product scanned again moves to the next order", [this] { return weighed(); }},
            {"the box goes to the next order", [this] { return labelled("12.500"); }},
        };
    }

    template <typename T>
    T* c(const char* name) const {
        return s_.control<T>(name);
    }

    // The product weighed on the scale, and the station reading the empty scale before the box.
    bool weighed() {
        return s_.enterProduct(products_.weighed) && s_.weighOnScale() && s_.framesSent(3);
    }

    bool labelled(const QString& weight) {
        bool refused = false;
        // weigh() has to be called before the flag is read, since it sets it. Its own result only
        // says that a label or a message came in time.
        return s_.weigh(weight, refused) && !refused;
    }

    bool refused(const QString& weight) {
        bool refused = false;
        return s_.weigh(weight, refused) && refused;
    }

    // `command` shows on the scale, and a few frames later still nothing more printed.
    bool nothingPrinted(const QString& command, const QStringList& shown) {
        // Counted before the command goes out, so a label printed while the weight is still
        // arriving also fails the step.
        const auto labels = s_.devices().jobs().size();
        return s_.showsGross(command, shown) && s_.framesSent(3) &&
               s_.devices().jobs().size() == labels;
    }

    // Frames are read in order: once an oscillating frame shows, every stable one sent before
    // it has been read.
    bool leftOnScale() {
        // The weight moves from the printed 11.200 to 11.250 without passing zero, so a station
        // that took a mere change of weight for a new box would print here.
        return nothingPrinted("11.250", {"11.250"}) &&
               nothingPrinted("~11.250", {"11.245", "11.255"});
    }

    // The standard-weight product ticks "Peso Padrão" itself and proposes its weight; leaving
    // the editor applies it and F5 confirms.
    bool standardWeight() {
        if (!s_.enterProduct(products_.standard)) return false;
        auto* editor = c<QDoubleSpinBox>("ndtPesoPadrao");
        // Entering the product must have ticked the box, shown the editor and put a weight above 0
        // in it; the scenario sets none of these itself.
        if (!c<QAbstractButton>("CheckBox5")->isChecked() || !editor->isVisible() ||
            editor->value() <= 0)
            return false;
        s_.leave("ndtPesoPadrao");
        if (!c<QWidget>("BitBtn3")->isEnabled()) return false;
        // Taken just before F5, so that only a label printed after this point ends the wait.
        const auto labels = s_.devices().jobs().size();
        s_.key(Qt::Key_F5);
        return OperatorSession::waitFor([&] { return s_.devices().jobs().size() > labels; },
                                        kStepMs);
    }

    OperatorSession& s_;
    ScenarioProducts products_;
};

}  // namespace

// steps() and callers share this text, so it can be passed as `until` and is sure to match the
// step's name. The header's extern declaration gives the constant external linkage, which a const
// at namespace scope would otherwise lack.
const char* const kItemConcludedStep =
    "the box weighed after the item's quantity closes the item and is refused";

ScenarioResult runScenario(OperatorSession& session, const ScenarioProducts& products,
                           const QString& until) {
    return Scenario(session, products).run(until);
}

}  // namespace veska::app
