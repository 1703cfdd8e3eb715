// Reversal of a chosen label and of the last label: the box leaves production with a
// reason; its shelf slot, internal labels and automated record are freed with it.
#include <QCoreApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <functional>

#include "devices/ports.h"
#include "host/session_helpers.h"
#include "host/standard_message.h"
#include "platform/db/session.h"
#include "platform/io/network_link.h"
#include "platform/io/serial_port.h"
#include "platform/ui/dialog_service.h"
#include "platform/ui/guard.h"
#include "station/label_detail.h"
#include "station/login_window.h"
#include "station/messages.h"
#include "station/reversal_queries.h"
#include "station/station_window.h"

namespace veska::station {
namespace {

QString qs(const std::string& texto) {
    return QString::fromStdString(texto);
}

// Ends the sentence that caixaEstornavel begins, hence the leading space: for box 123 of origin
// "P" the user reads "A Etiqueta 123 deverá ser estornada pela Desossa!". An unlisted origin adds
// nothing.
QString textoOrigem(const std::string& origem) {
    if (origem == "M") return traduz(" deverá ser estornada pelo Miúdos!");
    if (origem == "P") return traduz(" deverá ser estornada pela Desossa!");
    if (origem == "E") return traduz(" deverá ser estornada pelo Embutidos!");
    if (origem == "I") return traduz(" deverá ser estornada pelo Industrializados!");
    if (origem == "T") return traduz(" deverá ser estornada pelo Tendal!");
    return {};
}

const char* const kSemPermissao =
    "ATENÇÃO: É necessário configurar a permissão de Estorno Produção para o usuário: em "
    "Parâmetros Módulo Produção -> Aba Permissões -> Aba Estorno Produção.";

}  // namespace

// Hooks the reversal and reprint handlers to the station's steps; until this has run, `passos`
// does not lead to them.
void TF_ImpressaoEtiquetas::ligaEstornos() {
    passos.estorno = [](TF_ImpressaoEtiquetas& w) { w.B_EstornoClick(); };
    passos.estornoUltima = [](TF_ImpressaoEtiquetas& w) { w.b_EstornaUltimaEtiquetaClick(); };
    passos.segundaVia = [](TF_ImpressaoEtiquetas& w) { w.B_SegundaViaClick(); };
    passos.ultimaEtiqueta = [](TF_ImpressaoEtiquetas& w) { w.B_UltimaEtiquetaClick(); };
}

// Gives the reading form the user may reverse with. An empty result means no reversal right is set
// up, and both reversal buttons refuse on it.
std::string TF_ImpressaoEtiquetas::formaLeitura() const {
    const auto& q = login_->Q_DireitosUsuarioEstorno;
    if (!q.active() || q.isEmpty()) return {};
    return qs(q.fieldByName("FORMA_LEITURA").asString()).trimmed().toStdString();
}

// Only the flag is dropped; the serial or network link stays open. With neither link live the flag
// is left alone.
void TF_ImpressaoEtiquetas::suspendePesagem() {
    if ((ComPortBalanca && ComPortBalanca->isOpen()) ||
        (ClientBalanca && ClientBalanca->isActive()))
        estado.pesagem.pesagemAtiva = false;
}

void TF_ImpressaoEtiquetas::fechaLeitorEstacao() {
    if (ComPortLeitor->isOpen()) devices::FechaDispositivo(ComPortLeitor);
}

// The modes exclude one another, so a caller clears them all here and then sets its own.
void TF_ImpressaoEtiquetas::limpaOperacoes() {
    estado.producao = estado.segunda_via = estado.ultima_etiqueta = estado.reclassifica = false;
    estado.Estorno = false;
}

// The dialog is returned unshown: the chosen reversal and the second copy run it modally, while
// estornaUltima only uses its lookup.
std::unique_ptr<TF_ImpressaoEtiquetasDetalhe> TF_ImpressaoEtiquetas::criaDetalhe(
    const char* titulo, const std::string& origem) {
    auto d = std::make_unique<TF_ImpressaoEtiquetasDetalhe>(*this);
    d->setWindowTitle(traduz(titulo));
    d->origemChamada = origem;
    d->empresaLinha = login_->linha("CODIGO_EMPRESA");
    return d;
}

void TF_ImpressaoEtiquetas::estadoDeEspera() {
    estado.Estorno = false;
    estado.producao = true;
    Habilita_Desabilita_Botoes(true);
    // Done after Habilita_Desabilita_Botoes, so these three end up disabled and grey whatever that
    // call did to them.
    for (QWidget* w : std::initializer_list<QWidget*>{Edit2, SpeedButton1, AdrockSpinEdit1}) {
        w->setEnabled(false);
        w->setStyleSheet("background: #c0c0c0;");
    }
    // During a multiple-label run, or when the login's origin is "D" or "E", the confirm button
    // and its light keep their state.
    if (!estado.multiplas_etiquetas && login_->v_origem != "D" && login_->v_origem != "E") {
        BitBtn3->setEnabled(false);
        acende(LedConfirma, false);
    }
}

// Weighing and the reader stop before the mode changes, so no new box comes in during a reversal.
// Each caller must reach estadoDeEspera afterwards, on the error path too.
void TF_ImpressaoEtiquetas::iniciaEstorno() {
    suspendePesagem();
    fechaLeitorEstacao();
    limpaOperacoes();
    estado.Estorno = true;
    Habilita_Desabilita_Botoes(false);
}

// Leaves Q_Produto open on the box, and later steps read its fields from there. False means that
// no such box exists.
bool TF_ImpressaoEtiquetas::abreProdutoDaCaixa(const std::string& caixa) {
    Q_Produto.close();
    Q_Produto.setSql(estornos::kProduto);
    Q_Produto.setString("numero_caixa", caixa);
    Q_Produto.open();
    return !Q_Produto.isEmpty();
}

// Reads the row left by abreProdutoDaCaixa. The origin is tested first, so a box from another area
// is sent there before its reversed or shipped state matters.
bool TF_ImpressaoEtiquetas::caixaEstornavel() {
    const QString caixa = qs(estado.numero_caixa).trimmed();
    const std::string origem = Q_Produto.fieldByName("origem").asString();
    if (origem != estado.Origem) {
        // A box without an origin is refused silently, as there is no area to name.
        if (!origem.empty())
            mensagemEstacao(traduz("A Etiqueta ") + caixa + textoOrigem(origem), 20);
        return false;
    }
    if (Q_Produto.fieldByName("estorno").asInteger() != 0) {
        mensagemEstacao(traduz("A Etiqueta ") + caixa + traduz(" já passou pelo Estorno!"), 20);
        return false;
    }
    if (Q_Produto.fieldByName("expedido").asInteger() != 0) {
        mensagemEstacao(traduz("A Etiqueta ") + caixa + traduz(" já foi Expedida!"), 20);
        return false;
    }
    return true;
}

// Frees what hangs on the entry and then reverses the entry itself. A null `motivo` is stored as
// null, and `registroAutomatico` says whether the automation record may be touched at all.
void TF_ImpressaoEtiquetas::EstornaLoteEntrada(const db::Variant& id, const db::Variant& motivo,
                                               bool registroAutomatico) {
    // Each statement gets its own query with the entry's id bound; `mais` adds the parameters that
    // only some of them have.
    const auto executa = [&id](const char* sql, const std::function<void(db::Query&)>& mais) {
        db::Query q;
        q.setSql(sql);
        q.setVariant("id_lote_entrada", id);
        if (mais) mais(q);
        q.exec();
    };
    // `vUtilizaPrePesagem` must already describe this box, which is why estornaEscolhida sets it
    // beforehand. The last-label path passes false, so neither condition is looked at there.
    const bool automacao =
        registroAutomatico &&
        (login_->linha("UTILIZA_ESTEIRA_AUTOMATIZADA").toInt() == 1 || estado.vUtilizaPrePesagem);
    // All of it or none: a box is never left half reversed.
    db::Session::defaultSession().connection("Data_Base")->atomically([&] {
        executa(estornos::kLiberaPrateleira, {});
        executa(estornos::kApagaProcessos, {});
        if (automacao) {
            // The reason's description, not its code, goes into the automation record's message.
            const std::string descricao =
                host::BuscaValor("VESKA_PCP.MOTIVO_ESTORNO_PRODUCAO", "DESCRICAO",
                                 "ID_MOTIVO_ESTORNO", motivo, "")
                    .toString();
            executa(estornos::kEstornaAutomacao, [&descricao](db::Query& q) {
                q.setString("mensagem_erro", "REGISTRO ESTORNADO - < " + descricao + " > ");
            });
        }
        executa(estornos::kLiberaEtiquetasInternas, {});
        executa(estornos::kEstornaLoteEntrada, [&motivo](db::Query& q) {
            // An absent reason needs a typed null, since converting it to a number would store a
            // reason code instead.
            if (motivo.isNull())
                q.setNull("id_motivo", db::FieldType::Float);
            else
                q.setFloat("id_motivo", motivo.toDouble());
        });
    });
}

void TF_ImpressaoEtiquetas::atualizaDepoisDoEstorno() {
    BuscaResumoProducao(host::UsuarioBanco(), ordemAtual());
    if (pnlProdutosProcessos->isVisible()) AtualizaProgressoProdutos();
    // Reopened only if already in use, so that the pallet figures no longer count the reversed
    // box.
    if (Q_BuscaPallet.active()) {
        Q_BuscaPallet.close();
        Q_BuscaPallet.open();
    }
}

void TF_ImpressaoEtiquetas::B_EstornoClick() {
    // Both refusals come before iniciaEstorno, so the station has nothing to restore when they
    // apply.
    if (!btnEstorno->isEnabled()) return;
    const std::string forma = formaLeitura();
    if (forma.empty()) {
        aviso(traduz(kSemPermissao));
        return;
    }
    iniciaEstorno();
    try {
        auto d = criaDetalhe(QT_TRANSLATE_NOOP("veska", "Estorno de Etiqueta"), "ESTORNO_PRODUCAO");
        // Form "L" leaves only AdrockRadioButton1 available and "M" only AdrockRadioButton2;
        // another value leaves both enabled.
        d->AdrockRadioButton2->setEnabled(forma != "L");
        d->AdrockRadioButton2->setChecked(forma != "L");
        d->AdrockRadioButton1->setEnabled(forma != "M");
        d->AdrockRadioButton1->setChecked(forma != "M");
        if (ui::dialogs().execModal(*d) == QDialog::Accepted) estornaEscolhida(*d);
    } catch (...) {
        // The same two calls as on the normal path; without them an error would leave the station
        // in reversal mode with its buttons off.
        estadoDeEspera();
        ConfiguraDataImpressao();
        throw;
    }
    estadoDeEspera();
    ConfiguraDataImpressao();
}

void TF_ImpressaoEtiquetas::estornaEscolhida(TF_ImpressaoEtiquetasDetalhe& d) {
    estado.numero_caixa = d.numeroCaixa();
    // Taken from the dialog, which located the box; the product row opened below supplies the
    // checks.
    const db::Variant id = d.idLoteEntrada();
    const QString caixa = qs(estado.numero_caixa);
    if (!abreProdutoDaCaixa(estado.numero_caixa)) {
        mensagemEstacao(traduz("Número de Etiqueta inexistente! [") + caixa + "]", 15);
        return;
    }
    if (Q_Produto.fieldByName("ativo").asInteger() == 0) {
        aviso(
            traduz("Layout (") + qs(Q_Produto.fieldByName("id_layout_exp").asString()) +
            traduz(") encontra-se Inativo! Alterar o layout do Produto Origem para prosseguir com "
                   "a cópia! [") +
            caixa + "]");
        return;
    }
    // Set before EstornaLoteEntrada, which reads it to decide on the automation record.
    estado.vUtilizaPrePesagem = Q_Produto.fieldByName("utiliza_pre_pesagem").asInteger() == 1;
    if (!caixaEstornavel()) return;
    // The pallet that matters is the box's own, whatever item the station is on now.
    double palletNovaEtiqueta = 0;
    if (!Q_Produto.fieldByName("id_pallet").isNull()) {
        db::Query pallet;
        pallet.setSql(estornos::kPalletDaCaixa);
        pallet.setString("numero_caixa", estado.numero_caixa);
        pallet.open();
        // Asks only when the box's pallet has a state other than "I" and holds more than one box.
        // With 5 boxes the user must agree to a new pallet label; with 1 the reversal goes on
        // without a question or a pallet label. Declining leaves before anything has been written.
        if (!pallet.isEmpty() && pallet.fieldByName("situacao").asString() != "I" &&
            pallet.fieldByName("qtde").asInteger() > 1) {
            const QString id_pallet = qs(pallet.fieldByName("id_pallet").asString());
            if (!pergunta(
                    traduz("Atenção! Essa etiqueta pertence ao Pallet ") + id_pallet +
                    traduz(" já finalizado, caso confirme a operação uma nova Etiqueta de Pallet "
                           "será impressa!")))
                return;
            palletNovaEtiqueta = pallet.fieldByName("id_pallet").asFloat();
        }
    }
    const std::string motivo = d.edtMotivoEstorno->text().trimmed().toStdString();
    EstornaLoteEntrada(id, motivo.empty() ? db::Variant() : db::Variant(motivo), true);
    // Printed after the reversal has been written, so the new pallet label can reflect the
    // remaining boxes.
    if (palletNovaEtiqueta > 0) ImprimeEtiquetaPallet(palletNovaEtiqueta);
    // Read back from the database, because running the statements does not tell whether the
    // reversal took effect at once or awaits approval. The message depends on this value.
    const bool estornada =
        host::BuscaValor("VESKA_PCP.LOTE_ENTRADA", "ESTORNO", "ID_LOTE_ENTRADA", id, "").toInt() ==
        1;
    mensagemEstacao(estornada ? traduz("Estorno de Etiqueta realizado com sucesso!")
                              : traduz("Estorno encaminhado para aprovação!"),
                    15);
    atualizaDepoisDoEstorno();
}

void TF_ImpressaoEtiquetas::b_EstornaUltimaEtiquetaClick() {
    // A disabled button ends the test first, so the question is not asked then.
    if (!btnEstornoUltima->isEnabled() || !pergunta(traduz("Deseja estornar a última pesagem?"))) {
        ConfiguraDataImpressao();
        return;
    }
    if (formaLeitura().empty()) {
        aviso(traduz(kSemPermissao));
        return;
    }
    // The last-label reversal asks for no reason and takes this one from the parameters, so it
    // cannot start while the value is zero.
    if (Q_Parametros.fieldByName("id_motivo_estorno").asFloat() == 0) {
        aviso(
            traduz("ATENÇÃO: É necessário configurar nos parâmetros da produção o motivo do "
                   "estorno!"));
        return;
    }
    iniciaEstorno();
    // Goes false only when estornaUltima found no last label; the print date is then left as it
    // is. An exception always sets the date up again.
    bool configuraData = true;
    try {
        configuraData = estornaUltima();
    } catch (...) {
        estadoDeEspera();
        ConfiguraDataImpressao();
        throw;
    }
    estadoDeEspera();
    if (configuraData) ConfiguraDataImpressao();
}

// Reverses the box in the current row of Q_Resumo. The detail dialog is never shown: it is filled
// in by code and its search supplies the entry id. The result tells the caller whether to set up
// the print date, not whether a box was reversed.
bool TF_ImpressaoEtiquetas::estornaUltima() {
    auto d = criaDetalhe(QT_TRANSLATE_NOOP("veska", "Estorno de Etiqueta"), "ESTORNO_PRODUCAO");
    d->AdrockRadioButton2->setChecked(true);
    d->marca(d->CheckBox1);
    if (!Q_Resumo.active() || Q_Resumo.isEmpty()) {
        aviso(
            traduz("ATENÇÃO: Não foi encontrada a última etiqueta para esta Estação de Trabalho ou "
                   "esta O.P! "));
        return false;
    }
    estado.numero_caixa =
        qs(Q_Resumo.fieldByName("numero_caixa").asString()).trimmed().toStdString();
    d->Edit1->setText(qs(estado.numero_caixa));
    // The number and this origin are in place before LocalizaEtiqueta runs, and the id is read
    // only after it.
    d->v_OrigemEstorno = "ULTIMA_ETIQUETA";
    d->LocalizaEtiqueta();
    const db::Variant id = d->idLoteEntrada();
    if (!abreProdutoDaCaixa(estado.numero_caixa)) {
        mensagemEstacao(traduz("Número de Etiqueta inexistente!"), 15);
        return true;
    }
    // A box made from a pre-label must go through the chosen-label reversal, which handles the
    // automation record that this path leaves alone.
    if (Q_Produto.fieldByName("possui_pre_etiqueta").asInteger() == 1) {
        host::ExibeMensagemPadrao(
            traduz("Operação não permitida! Última etiqueta gerada através da "
                   "Pré-Etiqueta. Utilize o botão \"Estorno\" !"),
            15, false);
        return true;
    }
    if (!caixaEstornavel()) return true;
    EstornaLoteEntrada(id, Q_Parametros.fieldByName("id_motivo_estorno").value(), false);
    if (!Q_Produto.fieldByName("id_pallet").isNull()) habilitarPallet(1);
    atualizaDepoisDoEstorno();
    return true;
}

}  // namespace veska::station
