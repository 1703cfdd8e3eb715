#pragma once

#include <QObject>
#include <functional>
#include <vector>

#include "station/slaughter_lots.h"

class QGroupBox;
class QLineEdit;
class QTableWidget;
class QWidget;

namespace veska::station {

// The slaughter-lot grid of the station: its rows are the lots of the next box (the
// station's `lotesAbate.grade`); the current row is edited in `dbeNumeroLote` (the lot's
// sequence) and `dbeQuantidadePecas`, and a row reaches the list only when it is posted.
class GradeLoteAbate : public QObject {
    Q_OBJECT

  public:
    enum class Modo { navega, edita, insere };
    // Checks a row about to be posted and may complete it; false keeps it unposted.
    using AntesDePostar = std::function<bool(LoteAbateCaixa& linha, bool nova)>;

    GradeLoteAbate(QWidget* pai, std::vector<LoteAbateCaixa>& linhas);

    QGroupBox* GroupBox3;
    QTableWidget* DBCtrlGrid3;
    QLineEdit* dbeNumeroLote;
    QLineEdit* dbeQuantidadePecas;

    AntesDePostar antesDePostar;
    std::function<void()> depoisDeMudar;  // after a post or a delete
    std::function<void()> depoisDeRolar;  // a new current row

    bool aberta() const { return aberta_; }
    bool vazia() const { return linhas_.empty() && modo_ != Modo::insere; }
    Modo modo() const { return modo_; }
    int atual() const { return atual_; }
    // The row shown in the edits: the posted row, or the one being edited.
    LoteAbateCaixa linhaAtual() const;

    void abre();   // opened empty
    void fecha();  // no rows
    bool posta();  // false when the row was refused
    void cancela();
    void insere(bool foca = true);  // a new row at the end, edited in the lot edit
    void apaga();                   // the current row
    void vai(int linha);
    void mostra();  // the rows again, after the list changed outside the grid
    void editavel(bool sim);

  protected:
    bool eventFilter(QObject* alvo, QEvent* event) override;

  private:
    void carregaEdicao();
    bool tecla(QObject* alvo, int tecla, Qt::KeyboardModifiers mods);
    void moveVertical(bool acima);

    std::vector<LoteAbateCaixa>& linhas_;
    bool aberta_ = false;
    int atual_ = -1;
    Modo modo_ = Modo::navega;
    bool carregando_ = false;
};

}  // namespace veska::station
