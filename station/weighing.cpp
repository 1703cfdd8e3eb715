// The station's weights: scale readings as gross and net weight, re-arming for the next box,
// automatic printing, the weighing switch and the weight file.
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "platform/ui/guard.h"
#include "station/login_window.h"
#include "station/station_window.h"
#include "station/weighing_queries.h"
#include "station/weights.h"

namespace veska::station {
namespace {

QString kg(double valor) {
    return QString::number(valor, 'f', 3);
}

// The weight of one line of the weight file by the scale model; none keeps the last weight.
std::optional<double> pesoDoArquivo(const std::string& modelo, const QString& linha, bool tendal) {
    // Stays false when the cut text is not a number, which includes a line too short to hold the
    // field.
    bool ok = false;
    double valor = 0;
    if (modelo == "TOLEDO") {
        // The six characters from position 3 hold the weight without a decimal point: "001234"
        // gives 12.34, or 123.4 when tendal is set.
        valor = linha.mid(3, 6).trimmed().toDouble(&ok) / (tendal ? 10.0 : 100.0);
    } else if (modelo == "LIDER" || modelo == "DIGITRON") {
        // Here the first eight characters carry their own decimal point, so "0012.340" gives 12.34
        // with no scaling.
        valor = linha.mid(0, 8).trimmed().toDouble(&ok);
    } else {
        return std::nullopt;
    }
    if (!ok) throw std::runtime_error("leitura inválida do arquivo de peso");
    return valor;
}

// Tries up to three times and then gives up without an error, so a caller cannot assume the file
// is gone.
void apagaArquivo(const QString& nome) {
    for (int tentativa = 0; tentativa < 3 && QFile::exists(nome); ++tentativa) QFile::remove(nome);
}

}  // namespace

// Connects the weighing controls and the steps that other station code calls through passos. The
// handlers run under ui::guarded, as they are called from Qt signals.
void TF_ImpressaoEtiquetas::ligaPesagem() {
    passos.confirma = [](TF_ImpressaoEtiquetas& w) { w.BitBtn3Click(); };
    passos.confirmaPesagem = [](TF_ImpressaoEtiquetas& w) { w.ConfirmaImpressao(true); };
    criaRecipiente();
    // A workstation that reads a weight file does not read the scale port.
    estado.pesagem.arquivo_balanca = login_->arquivo_balanca;
    estado.sqlBuscaLote = sql::kBuscaLote;
    estado.sqlBuscaLoteOP = sql::kBuscaLoteOP;
    connect(Timer2, &QTimer::timeout, this, ui::guarded([this] { Timer2Timer(); }));
    // Uses toggled, not clicked, so the setChecked calls in DisparaImpressao also run Liga and
    // Desliga.
    connect(b_Liga, &QCheckBox::toggled, this,
            ui::guarded([this](bool ligado) { ligado ? Liga() : Desliga(); }));
    // Uses clicked, so only the operator's own click runs the handler and a setChecked from code
    // does not.
    for (QCheckBox* c : {CheckBox5, cbPesoPadraoVariavel})
        connect(c, &QCheckBox::clicked, this, ui::guarded([this] { CheckBox5Click(); }));
    connect(ndtPesoPadrao, &QDoubleSpinBox::editingFinished, this,
            ui::guarded([this] { AplicaPesoPadrao(); }));
}

void TF_ImpressaoEtiquetas::exibePeso(double peso, std::string_view formato) {
    // "#000.000" keeps three integer digits; "###0.000" at least one.
    const int largura = formato.starts_with("#000") ? 7 : 0;
    // Zeros fill up to the width, the point included: 5.25 gives "005.250" at width 7 and "5.250"
    // at width 0.
    const auto texto = [largura](double v) { return QString("%1").arg(v, largura, 'f', 3, '0'); };
    const double tara = estado.pesagem.p_tara;
    const bool plastico = estado.vUtilizaEmbalagemPlastica == 1;
    // With plastic packing the gross weight is rebuilt from the net: 10.000 read, tare 0.500 and
    // added tare 0.200 show 9.700 gross and 9.500 net. Otherwise the reading itself is the gross
    // weight.
    lblPesoBruto->setText(texto(plastico ? peso - tara + estado.taraAgregada : peso));
    estado.Peso_Gravar = peso - tara;
    lblPesoLiq->setText(texto(estado.Peso_Gravar));
}

void TF_ImpressaoEtiquetas::rearmaPesagem(double peso) {
    auto& p = estado.pesagem;
    // The next box may be weighed once the scale is empty, or once the reading falls below the
    // minimum when limits are checked. With a minimum of 2.000 kg, 1.999 re-arms and 2.000 does
    // not.
    if (gramas(peso) == 0 || (p.validaPesoMinimoMaximo && gramas(peso) < gramas(p.limite_peso)))
        p.Nova_Pesagem = true;
    passo(&PassosEstacao::rearmaPesagem);
}

void TF_ImpressaoEtiquetas::aceitaLeitura() {
    BitBtn3->setEnabled(true);
    acende(LedConfirma, true);
    if (!CheckBox2->isChecked()) return;
    // Cleared before printing, so that the box still on the scale does not count as a new
    // weighing.
    estado.pesagem.Nova_Pesagem = false;
    DisparaImpressao();
}

void TF_ImpressaoEtiquetas::DisparaImpressao() {
    const bool automatica = CheckBox2->isChecked();
    // Switching off first stops Timer2 through Desliga, so no further weight file is read while
    // this label is being handled.
    if (automatica) b_Liga->setChecked(false);
    if (login_->v_origem != "T" && estado.generica == 0) VerificaQuantidadeProduzida();
    if (!automatica) return;
    BitBtn3Click();
    // Switching on again runs Liga, which clears the three readings for the next box. Without
    // parametrizado the switch stays off until someone turns it on.
    if (estado.pesagem.parametrizado) b_Liga->setChecked(true);
}

void TF_ImpressaoEtiquetas::Liga() {
    auto& p = estado.pesagem;
    Timer2->start();
    // Marks that the scale has not yet been seen at or below the minimum since the switch went on;
    // LeArquivoPeso clears it.
    p.ligou = 1;
    estado.contador = 0;
    // Starting values that do not look stable: the first and third differ by 2000 g, far from the
    // 0 or 100 g that leiturasEstaveis accepts.
    p.nPeso1 = 1;
    p.nPeso2 = 2;
    p.nPeso3 = 3;
    acende(LedConfirma, false);
    p.habilita_botao = 0;
    BitBtn3->setEnabled(false);
    // A file left from before the switch went on would otherwise be taken as the first reading.
    if (!login_->arquivo_balanca.empty())
        apagaArquivo(QString::fromStdString(login_->arquivo_balanca));
}

void TF_ImpressaoEtiquetas::Desliga() {
    Timer2->stop();
}

void TF_ImpressaoEtiquetas::Timer2Timer() {
    const QString nome = QString::fromStdString(login_->arquivo_balanca);
    // Without a product code in Edit2 the file is left where it is, neither read nor deleted.
    if (nome.isEmpty() || Edit2->text().isEmpty() || !QFile::exists(nome)) return;
    try {
        QFile arquivo(nome);
        if (!arquivo.open(QIODevice::ReadOnly)) throw std::runtime_error("arquivo de peso");
        const std::string linha = arquivo.readLine().toStdString();
        arquivo.close();
        LeArquivoPeso(linha);
    } catch (const std::exception&) {
        // An unreadable file is dropped; the next tick reads the next one.
    }
    // Deleted after the attempt, whether or not it could be read, so that one weight is not
    // counted again at the next tick.
    apagaArquivo(nome);
}

// Takes one line from the weight file through to the display and, once the weight is stable, to
// printing. It keeps the last three readings and compares the first slot with the third.
void TF_ImpressaoEtiquetas::LeArquivoPeso(const std::string& texto) {
    auto& p = estado.pesagem;
    const auto lido = pesoDoArquivo(p.parametroPeriferico.Balanca, QString::fromStdString(texto),
                                    login_->v_origem == "T");
    // For a scale model that pesoDoArquivo does not know, the weight already in nPeso is used
    // again.
    if (lido) estado.nPeso = *lido;
    if (!p.detalhesProdutoAbertos) return;
    double peso = estado.nPeso;
    if (p.ligou == 1) {
        // A box already on the scale when the switch went on does not count.
        if (gramas(peso) <= gramas(p.limite_peso))
            p.ligou = 0;
        else
            peso = 0;
    }
    // Below the minimum there is no box to confirm: the button goes dark and the readings start
    // over, so that values from two boxes are not compared.
    if (gramas(peso) < gramas(p.limite_peso) && p.validaPesoMinimoMaximo) {
        acende(LedConfirma, false);
        p.habilita_botao = 0;
        BitBtn3->setEnabled(false);
        estado.contador = 0;
        p.nPeso1 = 1;
        p.nPeso2 = 2;
        p.nPeso3 = 3;
    } else {
        // The three fields serve as a ring: contador runs 0, 1, 2 and back to 0, each new reading
        // replacing the oldest.
        double* leituras[] = {&p.nPeso1, &p.nPeso2, &p.nPeso3};
        *leituras[estado.contador] = peso;
        estado.contador = (estado.contador + 1) % 3;
    }
    lblPesoBruto->setText(kg(peso));
    // Must come before the subtraction below, so that the net weight uses the tare as it stands
    // after the update.
    if (!estado.verifica_tara) Atualiza_Tara();
    estado.Peso_Gravar = peso - p.p_tara;
    lblPesoLiq->setText(kg(estado.Peso_Gravar));
    // 12.000 and 12.100 count as stable, 12.000 and 12.050 do not, because the difference must be
    // 0 or exactly 100 g.
    if (leiturasEstaveis(p.nPeso1, p.nPeso3)) {
        acende(LedConfirma, true);
        p.habilita_botao = 1;
        BitBtn3->setEnabled(true);
        DisparaImpressao();
    } else {
        acende(LedConfirma, false);
        p.habilita_botao = 0;
        BitBtn3->setEnabled(false);
    }
}

}  // namespace veska::station
