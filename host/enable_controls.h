#pragma once

class QWidget;

namespace veska::host {

// Locks or unlocks the input controls inside `container`, depth first: a text box becomes
// read-only (it stays enabled, so its text can still be selected and copied); spin and date
// editors, multi-line editors, buttons, check and radio boxes, combo boxes and grids are
// disabled or enabled. Everything else, labels and panels among them, is left as it is.
void HabilitaControles(QWidget& container, bool habilita);

}  // namespace veska::host
