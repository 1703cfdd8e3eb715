#pragma once

#include <QObject>
#include <functional>
#include <optional>
#include <vector>

#include "labels/label_request.h"
#include "prelabels/pre_label_row.h"

namespace veska::prelabels {

// Labels of one kind in a print run: `quantidade` labels from one request. With a pre-label,
// each label first gets a row of its own, whose id becomes the label's box number.
struct LoteImpressao {
    int linha = -1;  // the window's list row that counts them
    int quantidade = 0;
    labels::TEtiqueta pedido;
    std::optional<DadosPreEtiqueta> preEtiqueta;
};

// What a print run tells its window, on the window thread.
struct AvisosImpressao {
    std::function<void(int linha, int feitas, bool impressa)> etiqueta;  // after each label
    std::function<void(int falhas)> terminada;                           // once, at the end
};

// A print run: one thread of its own prints the labels in order, one engine job at a time,
// and waits for each job to end before it starts the next, so that a run of any length
// holds at most two threads and its labels leave in order. The window thread never waits
// for it. Its notices are skipped once `dono` is gone; a failure to write a row ends the run
// and reaches the error window.
class ImpressaoEmSerie {
  public:
    // Starts the run; raises when its thread cannot start, before anything is written.
    static void inicia(std::vector<LoteImpressao> lotes, QObject* dono, AvisosImpressao avisos);
    // Runs whose thread still works, across the library.
    static int emAndamento();
};

}  // namespace veska::prelabels
