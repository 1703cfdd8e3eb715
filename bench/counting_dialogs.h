#pragma once

#include "platform/ui/dialog_service.h"

namespace veska::bench {

// Answers every operator window at once and counts them: in a run of labels any message
// means a label that was refused or did not print, so the run is not what it measures.
class CountingDialogs : public ui::DialogService {
  public:
    int execModal(QDialog&) override {
        ++shown;
        return 0;
    }
    int messageBox(ui::MessageKind, const QString&, const QString&, int) override {
        ++shown;
        return ui::Ok;
    }
    int shown = 0;
};

}  // namespace veska::bench
