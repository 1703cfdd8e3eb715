#pragma once

#include <QScrollArea>
#include <QSize>
#include <QString>
#include <functional>
#include <vector>

class QGridLayout;
class QLabel;

namespace veska::stops {

// A data control grid of tiles: one word-wrapped label per row of its list, `colunas` tiles
// a row, scrolled when there are more than fit. A click on a tile tells `aoClicar` its row.
// The tile of the chosen row is yellow, the others light pink; repainting or scrolling
// never changes which row is chosen.
class GradeOpcoes : public QScrollArea {
    Q_OBJECT

  public:
    GradeOpcoes(QWidget* parent, const char* nome, const char* nomeRotulo, int colunas,
                QSize tamanho);

    // Shows one tile per text; no row is chosen.
    void preenche(const std::vector<QString>& textos);
    void escolhe(int linha);  // -1: none
    QLabel* rotulo(int linha) const { return rotulos_.at(static_cast<std::size_t>(linha)); }
    int quantidade() const { return static_cast<int>(rotulos_.size()); }

    std::function<void(int)> aoClicar;

  protected:
    bool eventFilter(QObject* alvo, QEvent* event) override;

  private:
    QWidget* corpo_;
    QGridLayout* grade_;
    const char* nomeRotulo_;
    int colunas_;
    QSize tamanho_;
    std::vector<QLabel*> rotulos_;
    int escolhida_ = -1;
};

// Tile colours: the chosen tile, the others, and the short flash of a click.
void pintaRotulo(QLabel& rotulo, const char* fundo);
inline constexpr const char* kAmarelo = "rgb(255, 255, 0)";
inline constexpr const char* kRosaClaro = "rgb(255, 206, 206)";
inline constexpr const char* kAreaDeTrabalho = "rgb(171, 171, 171)";
inline constexpr const char* kEscolhido = "escolhido";  // the tile's property: chosen or not

}  // namespace veska::stops
