/*
 * Checks that one call locks or unlocks the controls under a widget at each depth. Text boxes
 * become read-only but stay enabled, other inputs are disabled, and labels and containers are left
 * alone. Panel builds a root, a group and a nested frame with one control of each kind spread over
 * them.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>

#include "host/enable_controls.h"

namespace {

// A weights panel: a text box at the top, and a group with a nested frame below it.
struct Panel {
    Panel() {
        auto* group = new QGroupBox(&root);
        auto* frame = new QFrame(group);
        topEdit = new QLineEdit(&root);
        nestedEdit = new QLineEdit(frame);
        spin = new QSpinBox(frame);
        date = new QDateEdit(group);
        check = new QCheckBox(group);
        radio = new QRadioButton(frame);
        button = new QPushButton(&root);
        combo = new QComboBox(frame);
        // Only an editable combo box has a text box of its own, which the test must find
        // untouched.
        combo->setEditable(true);
        grid = new QTableView(group);
        memo = new QPlainTextEdit(group);
        label = new QLabel(frame);
        containers = {group, frame};
    }
    // The controls expected to follow the flag through isEnabled; text boxes, the label and the
    // containers are checked apart.
    std::vector<QWidget*> disabling() const {
        return {spin, date, check, radio, button, combo, grid, memo};
    }

    QWidget root;
    QLineEdit* topEdit;
    QLineEdit* nestedEdit;
    QSpinBox* spin;
    QDateEdit* date;
    QCheckBox* check;
    QRadioButton* radio;
    QPushButton* button;
    QComboBox* combo;
    QTableView* grid;
    QPlainTextEdit* memo;
    QLabel* label;
    std::vector<QWidget*> containers;
};

TEST(HabilitaControles, LocksTextBoxesDisablesInputsAndLeavesTheRestAtEveryDepth) {
    Panel panel;
    // Locks first and then unlocks the same panel, so the second round shows that the call undoes
    // itself.
    for (const bool habilita : {false, true}) {
        SCOPED_TRACE(habilita ? "enabling" : "disabling");
        veska::host::HabilitaControles(panel.root, habilita);
        for (QLineEdit* edit : {panel.topEdit, panel.nestedEdit}) {
            EXPECT_EQ(edit->isReadOnly(), !habilita);
            EXPECT_TRUE(edit->isEnabled()) << "a text box stays enabled";
        }
        for (QWidget* control : panel.disabling())
            EXPECT_EQ(control->isEnabled(), habilita) << control->metaObject()->className();
        EXPECT_TRUE(panel.label->isEnabled());
        // In Qt a disabled parent disables its children, so disabling a container would also
        // disable the text boxes inside it.
        for (QWidget* container : panel.containers) EXPECT_TRUE(container->isEnabled());
        // The spin box's and the combo box's own text boxes belong to them.
        EXPECT_FALSE(panel.spin->findChild<QLineEdit*>()->isReadOnly());
        EXPECT_FALSE(panel.combo->lineEdit()->isReadOnly());
    }
}

}  // namespace
