// The confirm button: the Prix request, the checks of a box, the date window, and the label
// request handed to the engine.
#include <QCheckBox>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

#include "host/session_helpers.h"
#include "host/standard_message.h"
#include "labels/number_picture.h"
#include "labels/order_statements.h"
#include "platform/db/query.h"
#include "platform/io/ansi_text.h"
#include "platform/io/serial_port.h"
#include "platform/ui/dialog_service.h"
#include "station/login_window.h"
#include "station/messages.h"
#include "station/station_window.h"
#include "station/weighing_queries.h"
#include "station/weights.h"

namespace veska::station {
namespace {

constexpr int kAtividadeOperador = 1025;  // window message read by the stop control

double numeroDe(const QLabel* rotulo) {
    bool ok = false;
    const double valor = rotulo->text().trimmed().toDouble(&ok);
    return ok ? valor : 0.0;
}

bool avisoOkCancela(const QString& texto) {
    return ui::dialogs().messageBox(ui::MessageKind::Warning, traduz("Atenção"), texto,
                                    ui::Ok | ui::Cancel) == ui::Ok;
}

QString textoData(double dia) {
    return QDate(1899, 12, 30).addDays(static_cast<qint64>(dia)).toString("dd/MM/yyyy");
}

}  // namespace

void TF_ImpressaoEtiquetas::BitBtn3Click() {
    ConfirmaImpressao(false);
}

void TF_ImpressaoEtiquetas::ConfirmaImpressao(bool daBalanca) {
    if (prix() && !daBalanca && !CheckBox5->isChecked()) {
        // Ask the scale for the weight; its answer confirms again, as coming from the scale.
        estado.pesagem.Nova_Pesagem = true;
        if (ComPortBalanca && ComPortBalanca->isOpen())
            ComPortBalanca->write(io::toAnsi(QString(
                QChar(static_cast<char16_t>(estado.parametroPeriferico.ComandoLeituraPrix)))));
        estado.vContinuar = true;
        return;
    }
    if (pnlParar->isVisible())
        QCoreApplication::postEvent(this,
                                    new QEvent(static_cast<QEvent::Type>(kAtividadeOperador)));
    estado.vPesoPadraoReal = 0;
    if (loteAbatePendente()) BitBtn3->setEnabled(false);
    if (!BitBtn3->isEnabled() || Edit2->text().isEmpty()) return;
    releOrdemProducao();
    const Desfecho desfecho = confirmaCaixa();
    if (desfecho == Desfecho::etiqueta) BuscaLote();
    if (desfecho != Desfecho::recusada && estado.leituraEtiquetaPorcionado) reiniciaPorcionado();
    fimDaConfirmacao();
    if (desfecho == Desfecho::recusada || desfecho == Desfecho::interrompida) return;
    estado.vContinuar = true;
    if (Q_Parametros.fieldByName("confirmar_produto_saida_prod").asInteger() == 1) Edit2->clear();
    if (estado.vAumomatizarLeituraPreEtiquetaSaidaProducao) passo(&PassosEstacao::lerPreEtiqueta);
}

// The order may have changed since the product was accepted: its first item and the product
// details are read again. The accepted item becomes the previous one, so that an item
// concluded meanwhile is told apart from a product without order; a read that found no item
// keeps it, so that every box stays refused as concluded until the product is entered again.
void TF_ImpressaoEtiquetas::releOrdemProducao() {
    if (!estado.id_item_tabela_pcp_new.empty())
        estado.id_item_tabela_pcp_old = estado.id_item_tabela_pcp_new;
    Q_OrdemProducao.close();
    Q_OrdemProducao.setSql(ordens::kOrdemProducao);
    Q_OrdemProducao.setString("codigo_produto", estado.codigo_produto_new);
    Q_OrdemProducao.open();
    estado.id_item_tabela_pcp_new =
        Q_OrdemProducao.isEmpty() ? std::string()
                                  : Q_OrdemProducao.fieldByName("id_item_tabela_pcp").asString();
    abreDetalhesProduto(ordemAtual(), db::Variant(estado.id_item_tabela_pcp_new),
                        estado.codigo_produto_new);
}

// A portioned code is one box: the entry starts again for the next code.
void TF_ImpressaoEtiquetas::reiniciaPorcionado() {
    Edit2->setFocus();
    Edit2->clear();
    AdrockSpinEdit1->setValue(0);
    AdrockSpinEdit1->setEnabled(true);
    AdrockSpinEdit1->setStyleSheet("background: white;");
    estado.codigo_produto_old.clear();
    estado.codigo_produto_new.clear();
    estado.id_item_tabela_pcp_new.clear();
    Checkbox_Data->setEnabled(true);
    Checkbox_Data->setChecked(false);
    for (QLabel* peso : {lblPesoBruto, lblTara, lblPesoLiq}) peso->setText("0.000");
    passo(&PassosEstacao::resumoProducao);
    cbDataFixa->setChecked(false);
}

// A failed check: its message, the product box focused.
bool TF_ImpressaoEtiquetas::recusaCaixa(const QString& mensagem, int fonte) {
    host::ExibeMensagemPadrao(mensagem, fonte, true);
    estado.validou = false;
    Edit2->setFocus();
    return false;
}

// The checks of the box and, when they pass, its label.
TF_ImpressaoEtiquetas::Desfecho TF_ImpressaoEtiquetas::confirmaCaixa() {
    const auto recusa = [this](const char* mensagem) {
        recusaCaixa(traduz(mensagem), 18);
        return Desfecho::recusada;
    };
    if (detalhe("EXIGE_ETIQUETA_INTERNA").toInt() == 1 && estado.etiquetaInterna.empty())
        return recusa(
            QT_TRANSLATE_NOOP("veska", "É necessário informar as etiquetas Internas <F3> "));
    if (!lotesAbateConferem()) return Desfecho::recusada;
    if (detalhe("ID_ITEM_TABELA_PCP").toDouble() <= 0 && !estado.id_item_tabela_pcp_old.empty() &&
        host::BuscaValor("VESKA_PCP.ITEM_TABELA_PCP", "SITUACAO", "ID_ITEM_TABELA_PCP",
                         db::Variant(estado.id_item_tabela_pcp_old), "")
                .toString() == "C")
        return recusa(QT_TRANSLATE_NOOP("veska", "Item já concluído!"));
    if (estado.vIdTabelaPcP <= 0)
        return recusa(QT_TRANSLATE_NOOP("veska",
                                        "Ordem de Produção inválida!\rVerifique se a OP existe "
                                        "e foi iniciada pelo controle de Produção"));
    estado.validou = true;
    BitBtn3->setEnabled(false);
    VerificaPrateleira();
    if (!dataDentroDoLimite() || !pesoConfere()) return Desfecho::interrompida;
    if (!estado.validou) return Desfecho::semEtiqueta;
    AdrockSpinEdit1Exit();
    if (estado.pesagem.parametrizado) {
        estado.pesagem.nPeso1 = estado.pesagem.nPeso2 = estado.pesagem.nPeso3 = 0;
        estado.pesagem.Nova_Pesagem = false;
    }
    if (login_->v_origem == "T") {
        BitBtn3->setEnabled(true);
        acende(LedConfirma, true);
    }
    if (estado.replicar == 1) {
        multiplasEtiquetas();
        return Desfecho::etiqueta;
    }
    // A palletised item closes its full pallet, prints its label and opens the next first.
    if (imprimePallet()) passo(&PassosEstacao::palletCompleto);
    ImprimeEtiqueta(1, "", false);
    rearmaDepoisDaEtiqueta();
    return Desfecho::etiqueta;
}

// The date editor's day must lie within the company's days of the server's day. False
// stops the confirmation; a day outside only fails the box.
bool TF_ImpressaoEtiquetas::dataDentroDoLimite() {
    db::Query q;
    q.setSql(sql::kDiasLimiteProducao);
    q.setFloat("codigo_empresa", empresa());
    q.open();
    const int dias = q.isEmpty() ? 0 : static_cast<int>(q.field(0).asInteger());
    if (dias == 0) {
        avisoOkCancela(
            traduz("É necessário parametrizar \"Dias Limite de Produção\" no cadastro de "
                   "parâmetro de produção, aba Pesagem Desossa"));
        if (AdrockDateTimeEdit1->isEnabled()) AdrockDateTimeEdit1->setFocus();
        estado.validou = false;
        return false;
    }
    const double hoje = host::DataHoraServidor().datePart().value;
    const double dia = QDate(1899, 12, 30).daysTo(AdrockDateTimeEdit1->date());
    if (dia < hoje - dias || dia > hoje + dias) {
        avisoOkCancela(
            traduz("Data de Impressão não permitida! \r\nSão válidas apenas datas entre ") +
            textoData(hoje - dias) + traduz(" e ") + textoData(hoje + dias) +
            traduz(" conforme limite de ") + QString::number(dias) +
            traduz(" dias configurado nos parametros de produção, aba Pesagem Desossa!"));
        if (AdrockDateTimeEdit1->isEnabled()) AdrockDateTimeEdit1->setFocus();
        estado.validou = false;
    }
    return true;
}

// The weights of the box; false stops the confirmation.
bool TF_ImpressaoEtiquetas::pesoConfere() {
    estado.p_data =
        db::TDateTime{static_cast<double>(QDate(1899, 12, 30).daysTo(AdrockDateTimeEdit1->date()))};
    estado.p_quantidade = AdrockSpinEdit1->value();
    estado.Peso_Gravar = numeroDe(lblPesoLiq);
    if (gramas(estado.Peso_Gravar) < 0)
        return recusaCaixa(traduz("Peso Líquido inválido!\rVerifique o peso para não ser negativo"),
                           18);
    if (estado.vUtilizaPrePesagem && estado.vPreEtiquetasID <= 0)
        return recusaCaixa(traduz("É Necessário ler a Pré-Etiqueta!"), 18);
    estado.pesagem.p_tara = numeroDe(lblTara);
    if (!cbPesoPadraoVariavel->isChecked()) return true;
    const std::string produto = Edit2->text().trimmed().toStdString();
    const double liquido = BuscaPesoLiquidoProduto(produto);
    const auto variacao = [&produto](const char* coluna) {
        return host::BuscaValor("VESKA_VEN.PRODUTO", coluna, "CODIGO_PRODUTO", db::Variant(produto),
                                "")
            .toDouble();
    };
    const double minimo = liquido - variacao("VARIACAO_PESO_PADRAO_MINIMO");
    const double maximo = liquido + variacao("VARIACAO_PESO_PADRAO_MAXIMO");
    const auto peso = gramas(estado.Peso_Gravar);
    if (peso < gramas(minimo) || peso > gramas(maximo)) {
        const auto kg = [](double v) {
            return QString::fromStdString(labels::formataNumero(v, "###,###,###,##0.000"));
        };
        host::ExibeMensagemPadrao(traduz("Peso Líquido Inválido\rDeve estar entre ") + kg(minimo) +
                                      traduz(" Kg e ") + kg(maximo) + traduz(" Kg !"),
                                  20, true);
        estado.validou = false;
        if (CheckBox5->isEnabled() && CheckBox5->isVisible() && CheckBox5->isChecked())
            ndtPesoPadrao->setFocus();
        return true;
    }
    estado.vPesoPadraoReal = estado.Peso_Gravar;
    estado.Peso_Gravar = liquido;
    return true;
}

// The hand-over to the multiple-label dialog, which prints the run through ImprimeEtiqueta.
void TF_ImpressaoEtiquetas::multiplasEtiquetas() {
    b_Liga->setEnabled(false);
    acende(LedConfirma, false);
    Timer2->stop();
    const bool ativa = estado.pesagem.pesagemAtiva;
    estado.pesagem.pesagemAtiva = false;
    estado.peso_bruto_repl = numeroDe(lblPesoBruto);
    estado.peso_liq_repl = numeroDe(lblPesoLiq);
    estado.tara_repl = numeroDe(lblTara);
    passo(&PassosEstacao::multiplasEtiquetas);
    BitBtn3->setEnabled(false);
    acende(LedConfirma, false);
    estado.clausula_in.clear();
    estado.replicar = 0;
    estado.peso_bruto_repl = estado.peso_liq_repl = estado.tara_repl = 0;
    CheckBox1->setChecked(false);
    estado.pesagem.pesagemAtiva = ativa;
    const bool configurado = estado.pesagem.parametrizado;
    if (!CheckBox2->isChecked() && configurado && !login_->arquivo_balanca.empty()) {
        b_Liga->setEnabled(true);
        b_Liga->setChecked(false);
        b_Liga->setChecked(true);
    }
    if (CheckBox5->isChecked() && configurado) {
        b_Liga->setChecked(true);
        AplicaPesoPadrao();
    }
}

// After a label: the weighing switch and the scale are made ready for the next box.
void TF_ImpressaoEtiquetas::rearmaDepoisDaEtiqueta() {
    const bool automatica = CheckBox2->isChecked();
    const bool padrao = CheckBox5->isChecked();
    if (!automatica && !padrao) {
        b_Liga->setChecked(false);
        b_Liga->setChecked(true);
    }
    if (estado.pesagem.parametroPeriferico.Balanca == "LIDER" && login_->arquivo_balanca.empty() &&
        !padrao) {
        if (!automatica && ComPortBalanca && ComPortBalanca->isOpen()) ComPortBalanca->clear();
        BitBtn3->setEnabled(false);
        acende(LedConfirma, false);
    }
    if (padrao && estado.pesagem.parametrizado) {
        b_Liga->setChecked(true);
        DisparaImpressao();
        acende(LedConfirma, true);
        BitBtn3->setEnabled(true);
        AplicaPesoPadrao();
    } else if (Edit2->isEnabled()) {
        Edit2->setFocus();
    }
}

// Every confirmation ends here: the scale buffer is cleared and, under Prix, the scale is
// asked again after the label's pause, on a timer (the window thread never waits).
void TF_ImpressaoEtiquetas::fimDaConfirmacao() {
    if (ComPortBalanca && ComPortBalanca->isOpen()) ComPortBalanca->clear();
    if (prix() && !CheckBox5->isChecked() && !Edit2->text().isEmpty()) {
        QTimer::singleShot(TimerEtiquetaLida->interval(), this, [this] {
            armaPrix();
            estado.pesagem.pesagemAtiva = true;
        });
        return;
    }
    estado.pesagem.pesagemAtiva = true;
}

// A Prix scale weighs on request: with a product and no standard weight, the confirm button
// waits for the operator.
void TF_ImpressaoEtiquetas::armaPrix() {
    if (!prix() || CheckBox5->isChecked() || Edit2->text().isEmpty()) return;
    BitBtn3->setEnabled(true);
    acende(LedConfirma, true);
    lblPesoBruto->setText(traduz("Aguardando pesagem..."));
    lblPesoLiq->setText("0.000");
}

}  // namespace veska::station
