#pragma once

#include <QObject>
#include <functional>

class QAbstractButton;
class QLabel;
class QWidget;

namespace veska::station {

class TF_ImpressaoEtiquetas;

// Entering and leaving one control of the station (focus moving between windows is neither),
// and its Enter key, seen before the window's Enter-moves-on. Each step may be empty.
class FocoDoControle : public QObject {
  public:
    FocoDoControle(TF_ImpressaoEtiquetas& e, QWidget* controle, std::function<void()> entra,
                   std::function<void()> sai, std::function<void()> enter);

    bool eventFilter(QObject* alvo, QEvent* event) override;

  private:
    QWidget* controle_;
    std::function<void()> entra_, sai_, enter_;
};

// A caption beside a check box: clicking it toggles the box while the box is enabled and
// visible.
void ligaLegenda(QLabel* legenda, QAbstractButton* marca);

}  // namespace veska::station
